/*
 * Lays out, in code, a one-page letter portrait report of a budget registration and fills it each
 * time it prints. The constructor builds the title band with its labels, memos, PAC month grid and
 * signature images, adds a page footer, and loads the header from the INI once. QRBand1BeforePrint
 * then reads the current row of DM->tblMvtRegPptal through DataSource1. It adds data looked up by
 * that row's ICD: the certificate and what is already committed on it, the linked order, the
 * certificate's rubros with their names, and its PAC months.
 */
#include "budget/FrmRptRegistroPptal.h"

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "budget/Explorado.h"
#include "budget/ImpresoPptal.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Dialogs.h"
#include "platform/report/QuickRpt.h"
#include "reports/ConsultasComun.h"
#include "shared/general/MontoEscrito.h"
#include "shared/general/MyException.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"

TfrmRptRegistroPptal* frmRptRegistroPptal = nullptr;

namespace {

const char* const kAlias = "Contabilidad";

// Reads a field of the data source's current row as text. It gives an empty string when the source
// or its dataset is missing, the dataset is closed or empty, or the field is null, so labels go
// blank instead of failing.
AnsiString Campo(TDataSource* ds, const char* campo) {
  TDataSet* d = ds ? ds->GetDataSet() : nullptr;
  if (!d || !d->Active || d->IsEmpty()) return AnsiString();
  TField* f = d->FieldByName(campo);
  return f->IsNull ? AnsiString() : AnsiString(f->AsString);
}

// Same guards as Campo, but formats the date with DateToStr. It takes the dataset directly so it
// also serves queryGral.
AnsiString FechaDe(TDataSet* d, const char* campo) {
  if (!d || !d->Active || d->IsEmpty() || d->FieldByName(campo)->IsNull) return AnsiString();
  return DateToStr(d->FieldByName(campo)->AsDateTime);
}

// Month captions in calendar order; index m pairs with meses[m] and with column m(m+1) of the pac
// table.
const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                              "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

}  // namespace

TfrmRptRegistroPptal::TfrmRptRegistroPptal(TComponent* Owner) : TForm(Owner) {
  Name = "frmRptRegistroPptal";
  Caption = "Registro Pptal";
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  DataSource1->DataSet = DM->tblMvtRegPptal;
  DataSource2 = Make<TDataSource>(this, "DataSource2");
  DataSource2->DataSet = DM->tblPAC;
  queryGral = Make<TQuery>(this, "queryGral");
  queryPAC = Make<TQuery>(this, "queryPAC");
  QuickReport1 = Make<TQuickRep>(this, "QuickReport1");
  QuickReport1->Page->PaperSize = qrpLetter;
  QuickReport1->Page->Orientation = poPortrait;
  QuickReport1->ReportTitle = "REGISTRO PRESUPUESTAL";

  // All the page content sits in this single title band; only the footer is separate.
  QRBand1 = NuevaBanda(this, QuickReport1, rbTitle, 998);
  TQRCustomBand* t = QRBand1;
  Image1 = NuevaImagen(this, t, "Image1", 10, 0, 80, 80);
  QRLabel11 = NuevaEtiqueta(this, t, "QRLabel11", "", 110, 4, 0, false, true);
  QRLabel46 = NuevaEtiqueta(this, t, "QRLabel46", "", 110, 24);
  QRLabel47 = NuevaEtiqueta(this, t, "QRLabel47", "", 110, 40);
  QRLabel48 = NuevaEtiqueta(this, t, "QRLabel48", "", 110, 56);
  TQRLabel* titulo = NuevaEtiqueta(this, t, "QRLabel1", "REGISTRO PRESUPUESTAL:", 10, 96, 0, false, true);
  titulo->Font->Size = 14;
  lblIrp = NuevaEtiqueta(this, t, "QRDBText1", "", 300, 96, 0, false, true);
  lblIrp->Font->Size = 14;
  // Left edge of every value column, so captions at 10 and values at 330 line up row by row.
  const int x = 330;
  NuevaEtiqueta(this, t, "QRLabel2", "FECHA DE EXPEDICION:", 10, 134);
  lblFechaExped = NuevaEtiqueta(this, t, "QRDBText2", "", x, 134);
  NuevaEtiqueta(this, t, "QRLabel3", "FECHA DE VENCIMIENTO:", 10, 152);
  lblFechaVenc = NuevaEtiqueta(this, t, "QRDBText3", "", x, 152);
  NuevaEtiqueta(this, t, "QRLabel4", "No DE CEDULA:", 10, 170);
  lblTercero = NuevaEtiqueta(this, t, "QRDBText7", "", x, 170);
  QRLabel42 = NuevaEtiqueta(this, t, "QRLabel42", "", x + 110, 170);
  NuevaEtiqueta(this, t, "QRLabel5", "No DE DISPONIBILIDAD PRESUPUESTAL A AFECTAR:", 10, 188);
  lblIcd = NuevaEtiqueta(this, t, "QRDBText8", "", x, 188);
  NuevaEtiqueta(this, t, "QRLabel6", "FECHA DEL CDP:", 10, 206);
  QRLabel39 = NuevaEtiqueta(this, t, "QRLabel39", "", x, 206);
  QRLabel29 = NuevaEtiqueta(this, t, "QRLabel29", "No DE LA ORDEN:", 10, 224);
  QRLabel37 = NuevaEtiqueta(this, t, "QRLabel37", "", x, 224);
  NuevaEtiqueta(this, t, "QRLabel7", "TIPO DE ORDEN:", 10, 242);
  QRLabel36 = NuevaEtiqueta(this, t, "QRLabel36", "", x, 242);
  NuevaEtiqueta(this, t, "QRLabel8", "OBJETO DEL GASTO:", 10, 266, 0, false, true);
  QRMemo1 = NuevoMemo(this, t, "QRMemo1", x, 266, 380, 60);
  NuevaEtiqueta(this, t, "QRLabel9", "RUBRO PRESUPUESTAL:", 10, 332, 0, false, true);
  QRMemo2 = NuevoMemo(this, t, "QRMemo2", x, 332, 380, 90);
  NuevaEtiqueta(this, t, "QRLabel10", "VALOR SOLICITADO:", 10, 430, 0, false, true);
  QRDBText6 = NuevaEtiqueta(this, t, "QRDBText6", "", x, 430, 380, false, true);
  QRDBText6->AutoSize = false;
  QRDBText6->WordWrap = true;
  // Cuatro renglones: las palabras del monto más largo caben enteras.
  QRDBText6->Height = 52;
  NuevaEtiqueta(this, t, "QRLabel12", "VIGENCIA FISCAL, AÑO:", 10, 488);
  lblVigencia = NuevaEtiqueta(this, t, "QRDBText5", "", x, 488);
  NuevaEtiqueta(this, t, "QRLabel13", "PROGRAMACION DEL PAC:", 10, 512, 0, false, true);
  auto* marco = new TQRShape(this);
  marco->Left = 200;
  marco->Top = 512;
  marco->Width = 500;
  marco->Height = 132;
  marco->Parent = t;
  // Two side-by-side columns of six months: lado 0 holds January to June at x 200 and lado 1 holds
  // July to December at x 450. For m = 7 (AGOSTO), lado 1 and i = 1 give a caption at x 456, y 554
  // and a value label named QRDBText4_8 at x 570.
  for (int lado = 0; lado < 2; ++lado) {
    int mx = 200 + lado * 250;
    NuevaEtiqueta(this, t, "", "MES", mx + 6, 516, 0, false, true);
    NuevaEtiqueta(this, t, "", "VALOR", mx + 150, 516, 0, false, true);
    for (int i = 0; i < 6; ++i) {
      int m = lado * 6 + i;
      NuevaEtiqueta(this, t, "", kMeses[m], mx + 6, 536 + i * 18);
      const std::string nombre = "QRDBText4_" + std::to_string(m + 1);
      meses[m] = NuevaEtiqueta(this, t, nombre.c_str(), "", mx + 120, 536 + i * 18, 124, true);
    }
  }
  qrLblPendComp = NuevaEtiqueta(this, t, "qrLblPendComp", "", 10, 658, 0, false, true);
  NuevaEtiqueta(this, t, "QRLabel14",
                "El presente registro presupuestal se expide en cumplimiento de las normas presupuestales vigentes que",
                10, 688);
  QRLabel33 = NuevaEtiqueta(this, t, "QRLabel33", "", 10, 704);
  NuevaEtiqueta(this, t, "QRLabel15", "modificatorios del mismo.", 10, 720);
  Image2 = NuevaImagen(this, t, "Image2", 40, 758, 200, 90);
  Image3 = NuevaImagen(this, t, "Image3", 420, 758, 200, 90);
  NuevaLinea(this, t, 20, 852, 280);
  NuevaLinea(this, t, 400, 852, 280);
  QRLabel34 = NuevaEtiqueta(this, t, "QRLabel34", "", 20, 858);
  QRLabel35 = NuevaEtiqueta(this, t, "QRLabel35", "", 400, 858);
  QRBand2 = NuevaBanda(this, QuickReport1, rbPageFooter, 20);
  QRLabel31 = NuevaEtiqueta(this, QRBand2, "QRLabel31", "", 10, 2);

  // The handlers capture this; the form owns the report and its bands, so the handlers never
  // outlive the form.
  QRBand1->BeforePrint = [this](TQRCustomBand* s, bool& p) { QRBand1BeforePrint(s, p); };
  QRBand2->BeforePrint = [this](TQRCustomBand*, bool&) { QRLabel31->Caption = ""; };

  // Without the INI, LeerEncabezadoPptal has already warned the user. The titles stay empty, and
  // neither the logo nor the signature images are loaded.
  EncabezadoPptal e = LeerEncabezadoPptal();
  if (e.hayIni) {
    QRLabel46->Caption = e.titulo1;
    QRLabel47->Caption = e.titulo2;
    QRLabel48->Caption = e.titulo3;
    CargarImagen(Image1, RutaDelPrograma(e.rutaLogo));
    CargarImagen(Image2, PathOrigen + "/images/firmaRectora.bmp");
    CargarImagen(Image3, PathOrigen + "/images/firmaSecretaria.bmp");
  }
}

void TfrmRptRegistroPptal::QRBand1BeforePrint(TQRCustomBand*, bool&) {
  TDataSet* rp = DataSource1->GetDataSet();
  QRLabel11->Caption = ConfigPptal("IEmpresa") + " NIT: " + ConfigPptal("NIT");
  lblIrp->Caption = Campo(DataSource1, "irp");
  lblFechaExped->Caption = FechaDe(rp, "FechaExped");
  lblFechaVenc->Caption = FechaDe(rp, "fechaVenc");
  lblTercero->Caption = Campo(DataSource1, "itercero");
  lblIcd->Caption = Campo(DataSource1, "ICD");
  lblVigencia->Caption = Campo(DataSource1, "vigFiscal");
  // The amount prints as grouped figures followed by the same amount in words. An empty Valor
  // leaves the whole label blank, and the words come from the field's float value rather than from
  // its text.
  AnsiString valor = Campo(DataSource1, "Valor");
  QRDBText6->Caption = valor.IsEmpty() ? AnsiString()
                                       : MontoPptal(valor) + " " +
                                             MontoEnLetras(rp->FieldByName("Valor")->AsFloat, false);
  // With no current row, icd falls back to 0 and every lookup below runs with icd=0.
  bool hay = rp && rp->Active && !rp->IsEmpty();
  double icd = hay ? rp->FieldByName("ICD")->AsFloat : 0.0;
  AnsiString c = NumeroSQL(icd);

  // Certificado: sus datos solo cuando se halla exactamente uno.
  QRMemo1->Lines->Clear();
  QRLabel39->Caption = "";
  qrLblPendComp->Caption = "";
  HagaSQL(kAlias, queryGral, "select * from mvtCertDisp where icd=" + c);
  if (queryGral->RecordCount == 1) {
    // The CDP value is taken now because the next HagaSQL reuses queryGral and replaces this
    // result.
    double valorCD = queryGral->FieldByName("valor")->IsNull ? 0.0 : double(queryGral->FieldByName("valor")->AsFloat);
    QRLabel39->Caption = FechaDe(queryGral, "fechaExped");
    QRMemo1->Lines->SetText(Campo(DataSource1, "objetoGasto"));
    // Sums encentavos(valor) over every registration on the same ICD, this one included, and
    // divides by 100.0 to get the committed total in units. A null sum, with no registrations,
    // counts as 0.
    HagaSQL(kAlias, queryGral,
            "select count(*) as cuantos, sum(encentavos(valor))/100.0 as comprometido from mvtRegpptal where icd=" + c);
    TField* f = queryGral->FieldByName("comprometido");
    double comprometido = f->IsNull ? 0.0 : double(f->AsFloat);
    AnsiString a = Punto(valorCD, 2);
    AnsiString b = Punto(comprometido, 2);
    AnsiString d = Punto(valorCD - comprometido, 2);
    // Example: a CDP of 1000000 with registrations of 600000 and 250000 shows 1000000, 850000 and
    // their difference 150000, each formatted by Punto with two decimals.
    qrLblPendComp->Caption = "Pendiente por comprometer en el CDP: " + a + " - " + b + "=" + d;
  }

  AnsiString fecha;
  // tipo starts at 2, the case with no order; getOrden receives both tipo and fecha by reference.
  int tipo = 2;
  std::int64_t orden = hay ? getOrden(rp->FieldByName("irp"), fecha, tipo) : 0;
  // A negative result means several orders match. The message is shown, -1 selects the service
  // order type and any other negative selects the supply type, and no order number prints because
  // orden is not positive.
  if (orden < 0) {
    ShowMessage(MensajeVariasOrdenes(orden));
    tipo = orden == -1 ? 0 : 1;
  }
  QRLabel36->Caption = tipo == 0 ? AnsiString("Orden de Servicio")
                       : tipo == 1 ? AnsiString("Orden de Suministro")
                       : tipo == 2 ? Campo(DataSource1, "docAsociado")
                                   : AnsiString();
  // With tipo 2, the document type shows the registration's docAsociado and both the order caption
  // and number are blanked. A tipo outside 0 to 2 leaves the type caption empty.
  if (tipo == 2) {
    QRLabel37->Caption = "";
    QRLabel29->Caption = "";
  } else {
    QRLabel29->Caption = "No DE LA ORDEN:";
    QRLabel37->Caption = orden > 0 ? FloatToStr(orden) : AnsiString();
  }
  QRLabel42->Caption = Tercero(Campo(DataSource1, "itercero")).getNtercero();

  // Rubros del certificado, con la misma regla del cálculo de saldos.
  QRMemo2->Lines->Clear();
  // A trace line naming the certificate is written to basurilla.txt in the program folder before
  // the rubros are read.
  AnsiString traza = "rubros del certificado " + c;
  try {
    WriteToFile((PathOrigen + "/basurilla.txt").c_str(), traza.c_str(), true);
  } catch (...) {
    // El rastro no detiene el impreso.
  }
  if (hay) {
    // One getNrubros call fetches the names for all the certificate's rubros as expense (E) codes.
    // A code without a name is looked up through operator[], which inserts and prints an empty
    // name.
    std::vector<RubroCertificado> rubros = RubrosDeCertificado(NumeroDocDe(rp->FieldByName("ICD")));
    std::vector<std::string> codigos;
    for (const RubroCertificado& r : rubros) codigos.push_back(r.rubro.str());
    std::map<std::string, AnsiString> nombres = getNrubros(codigos, "E");
    for (const RubroCertificado& r : rubros) QRMemo2->Lines->Add(r.rubro + " " + nombres[r.rubro.str()]);
  }

  // El PAC del certificado del registro; sin PAC, el plan en blanco.
  HagaSQL(kAlias, queryPAC, "select * from pac where icd=" + c);
  // Each of the twelve labels is rewritten on every print. MontoPptal of an empty text stays
  // empty, so a null month or a missing pac row leaves the cell blank; only the query's current
  // row is read.
  for (int m = 0; m < 12; ++m) {
    AnsiString texto;
    if (!queryPAC->IsEmpty()) {
      TField* f = queryPAC->FieldByName("m" + AnsiString(m + 1));
      if (!f->IsNull) texto = f->AsString;
    }
    meses[m]->Caption = MontoPptal(texto);
  }
  // The legal text and the signers' names are read from the accounting configuration each time the
  // band prints.
  QRLabel33->Caption =
      "que regulan la materia, y de conformidad a lo dispuesto en el acuerto de " + ConfigPptal("acuerdo") +
      " y demás acuerdos";
  QRLabel34->Caption = "Rector(a): " + ConfigPptal("rector");
  QRLabel35->Caption = "Auxiliar administrativo: " + ConfigPptal("auxiliar");
}
