/*
 * Builds the landscape budget report that lists movements grouped by rubro, for expenses or for
 * income depending on the constructor flag. The constructor takes the dataset and the date range
 * from frmInformePptal when that form exists, then CrearBandas builds the title, column header,
 * group, detail, group footer and (expenses only) page footer bands and attaches their print
 * handlers. The detail handler keeps running totals in cents for the current rubro. The group
 * footer handler then reads those totals, together with the closing figures from Cierre, which
 * computes every plan rubro in one batch on first use and caches the results in cierres_.
 */
#include "budget/FrmRepInformePptal.h"

#include <vector>

#include "platform/core/Cents.h"
#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "budget/FrmInformePptal.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Mask.h"
#include "platform/report/QuickRpt.h"
#include "reports/ConsultasComun.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"

TfrmRepInformePptal* frmRepInformePptal = nullptr;
TfrmRepInformePptal_i* frmRepInformePptal_i = nullptr;

namespace {
// Start of every "since always" range, used to build cumulative balances up to a cutoff.
const char* kDesdeSiempre = "01/01/1900";

// Opens the configuration table if it is closed and leaves it open; the value always comes from
// the first record.
AnsiString Config(const char* campo) {
  TTable* t = DM->TblConfigContab;
  if (!t->Active) t->Open();
  t->First();
  return t->FieldByName(campo)->AsString;
}

AnsiString Monto(double v) { return AnsiString(Punto(v, 2)); }

// Returns the day before the given date, so the "before the period" ranges end just short of
// fechaInicial. Text that does not parse as a date is returned unchanged.
AnsiString DiaAnterior(const AnsiString& fecha) {
  TDateTime d;
  if (!TryStrToDate(fecha, d)) return fecha;
  return DateToStr(TDateTime(static_cast<double>(d) - 1));
}
}  // namespace

// Texts of up to 24 characters get one 17-unit line. Longer income text rounds up by whole lines:
// 60 characters gives (60/25+1)*17 = 51. Longer expense text scales in proportion instead:
// 60*17/25 = 40.
int AltoLineaResumen(const AnsiString& aTexto, bool aIngreso) {
  int n = aTexto.Length();
  if (n <= 24) return 17;
  return aIngreso ? (n / 25 + 1) * 17 : n * 17 / 25;
}

// When frmInformePptal does not exist, DataSource1 has no dataset and both dates stay empty.
// Income prints on letter paper with a left margin of 10; expenses print on legal paper.
TfrmRepInformePptal::TfrmRepInformePptal(TComponent* Owner, bool aIngreso) : TForm(Owner), ingreso_(aIngreso) {
  Name = aIngreso ? "frmRepInformePptal_i" : "frmRepInformePptal";
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  if (frmInformePptal) {
    DataSource1->DataSet = frmInformePptal->Query1;
    fechaInicial = frmInformePptal->EdFechaInicio->Text;
    fechaFinal = frmInformePptal->EdFechaFinal->Text;
  }
  QuickReport1 = Make<TQuickRep>(this, "QuickReport1");
  QuickReport1->DataSource = DataSource1;
  QuickReport1->Page->Orientation = poLandscape;
  QuickReport1->Page->PaperSize = aIngreso ? qrpLetter : qrpLegal;
  if (aIngreso) QuickReport1->Page->LeftMargin = 10;
  QuickReport1->ShowPrintDialog = true;
  QuickReport1->ReportTitle = aIngreso ? "INFORME PRESUPUESTAL DE INGRESOS" : "INFORME PRESUPUESTAL DE GASTOS";
  CrearBandas();
}

// Takes the account type chosen on the filter form when that form exists; otherwise it uses the
// report's own type.
AnsiString TfrmRepInformePptal::TipoCuentas() const {
  return frmInformePptal ? frmInformePptal->tipoCuentas : AnsiString(ingreso_ ? "I" : "E");
}

// Las cifras de todos los rubros del plan se calculan juntas, con consultas agrupadas: el impreso
// no hace una consulta por rubro.
void TfrmRepInformePptal::CalcularCierres() {
  // Counting this call keeps Cierre from repeating the batch.
  ++calculos;
  AnsiString antes = DiaAnterior(fechaInicial);
  // Los nombres son del tipo escogido en la ventana; las cifras, de los rubros del tipo del impreso.
  AnsiString tipoNombres = TipoCuentas(), tipoCifras = ingreso_ ? "I" : "E";
  // The whole plan is read in one pass. Names are kept for the type chosen on the filter form, and
  // figures only for the report's own type, so a rubro can be in one set without being in the
  // other.
  std::vector<AnsiString> rubros;
  TQuery q(nullptr);
  HagaSQL("Contabilidad", &q, "select icuenta, ncuenta, tipoCuenta from plPpto where icuenta is not null");
  for (q.First(); !q.Eof; q.Next()) {
    AnsiString r = q.FieldByName("icuenta")->AsString, tipo = q.FieldByName("tipoCuenta")->AsString;
    if (tipo == tipoNombres) nombres_[r] = q.FieldByName("ncuenta")->AsString;
    if (tipo == tipoCifras) rubros.push_back(r);
  }
  q.Close();
  // The income report has no certificates, so the three certificado fields keep their default of
  // zero.
  if (ingreso_) {
    CifraPorRubro movimiento = getPresupuestadoRubros("I", kDesdeSiempre, antes);
    CifraPorRubro ejecutado = getEjecutadoIngresoRubros(kDesdeSiempre, antes);
    CifraPorRubro disponible = getDisponibilidadRubros("I");
    for (const AnsiString& r : rubros) {
      CierreRubroPptal c;
      c.movimientoAnterior = CifraDe(movimiento, r);
      c.registrosAnterior = CifraDe(ejecutado, r);
      c.disponible = CifraDe(disponible, r);
      cierres_[r] = c;
    }
    return;
  }
  CifraPorRubro movimiento = getPresupuestadoRubros("E", kDesdeSiempre, antes);
  // Each lookup returns two windows per rubro. For certificados, .antes covers up to the day
  // before the period and .periodo covers fechaInicial to fechaFinal. For saldo and registros only
  // .antes is read: the running total up to fechaFinal and up to the day before the period,
  // respectively.
  CadenaPorRubro certificados = getSeparadoRubros(kDesdeSiempre, antes, fechaInicial, fechaFinal);
  CadenaPorRubro saldo = getSeparadoRubros(kDesdeSiempre, fechaFinal, kDesdeSiempre, fechaFinal);
  CadenaPorRubro registros = getComprometidoRubros(kDesdeSiempre, antes, kDesdeSiempre, antes);
  CifraPorRubro disponible = getDisponibilidadRubros("E");
  // A rubro with no entry in the map gets a default-constructed MontoVentanas. The map is keyed by
  // the std::string form of the rubro.
  auto ventanas = [](const CadenaPorRubro& m, const AnsiString& r) {
    auto it = m.find(r.str());
    return it == m.end() ? MontoVentanas{} : it->second;
  };
  for (const AnsiString& r : rubros) {
    CierreRubroPptal c;
    c.movimientoAnterior = CifraDe(movimiento, r);
    c.certificadosAnterior = ventanas(certificados, r).antes;
    c.certificadosPeriodo = ventanas(certificados, r).periodo;
    c.certificadosSaldo = ventanas(saldo, r).antes;
    c.registrosAnterior = ventanas(registros, r).antes;
    c.disponible = CifraDe(disponible, r);
    cierres_[r] = c;
  }
}

// The first call runs the batch for all plan rubros. The returned reference points into a
// std::map, so later insertions do not invalidate it.
const CierreRubroPptal& TfrmRepInformePptal::Cierre(const AnsiString& aRubro) {
  if (calculos == 0) CalcularCierres();
  auto it = cierres_.find(aRubro);
  if (it != cierres_.end()) return it->second;
  // Un rubro que no está en el plan (movimientos de un rubro borrado) se calcula solo.
  ++calculos;
  CierreRubroPptal c;
  AnsiString antes = DiaAnterior(fechaInicial);
  if (ingreso_) {
    c.movimientoAnterior = getPresupuestadoRubro(aRubro, "I", kDesdeSiempre, antes);
    c.registrosAnterior = getComprometidoRubro(aRubro, "I", kDesdeSiempre, antes);
    c.disponible = getDisponibilidadRubro(aRubro, "I", nullptr);
  } else {
    c.movimientoAnterior = getPresupuestadoRubro(aRubro, "E", kDesdeSiempre, antes);
    c.certificadosAnterior = getApropiadoRubro(aRubro, "E", kDesdeSiempre, antes);
    c.registrosAnterior = getComprometidoRubro(aRubro, "E", kDesdeSiempre, antes);
    c.certificadosPeriodo = getApropiadoRubro(aRubro, "E", fechaInicial, fechaFinal);
    c.certificadosSaldo = getApropiadoRubro(aRubro, "E", kDesdeSiempre, fechaFinal);
    c.disponible = getDisponibilidadRubro(aRubro, "E", nullptr);
  }
  return cierres_.emplace(aRubro, c).first->second;
}

void TfrmRepInformePptal::CrearBandas() {
  TDataSource* ds = DataSource1;
  // The company name and NIT are read once, when the bands are built.
  TQRCustomBand* titulo = NuevaBanda(this, QuickReport1, rbTitle, 50);
  NuevaEtiqueta(this, titulo, "QRLabel1", Config("IEmpresa") + "  " + Config("NIT"), 10, 4, 0, false, true);
  TQRLabel* lblTitulo = NuevaEtiqueta(this, titulo, "QRLabel2", "", 10, 26, 0, false, true);
  // The caption is rebuilt at print time from the filter form, so dates edited after construction
  // still appear. Without that form, it falls back to the dates copied in the constructor.
  titulo->BeforePrint = [this, lblTitulo](TQRCustomBand*, bool&) {
    AnsiString desde = frmInformePptal ? AnsiString(frmInformePptal->EdFechaInicio->Text) : fechaInicial;
    AnsiString hasta = frmInformePptal ? AnsiString(frmInformePptal->EdFechaFinal->Text) : fechaFinal;
    lblTitulo->Caption = AnsiString(ingreso_ ? "INFORME PRESUPUESTAL DE INGRESOS DESDE "
                                             : "INFORME PRESUPUESTAL DE GASTOS DESDE ") +
                         desde + " HASTA " + hasta;
  };

  // Columnas: gasto con CDP y comprometido; ingreso sin ellos.
  struct Col {
    const char *titulo, *campo;
    int x, ancho;
    bool monto;
  };
  // Each column is placed at a fixed x position. Amount columns pass their width and the monto
  // flag to the label and field helpers; the other columns pass a width of 0 in the header.
  std::vector<Col> cols;
  if (!ingreso_)
    cols = {{"Rubro", "rubroPptal", 10, 85, false},   {"Fecha", "fecha", 97, 72, false},
            {"Comp", "descDocu", 171, 40, false},     {"Núm", "numero", 213, 60, false},
            {"CDP", "icd", 275, 40, false},           {"NIT o cédula", "itercero", 317, 90, false},
            {"Beneficiario", "nombre", 409, 200, false}, {"Objeto gasto", "objetoGasto", 611, 175, false},
            {"Aprobado", "Aprobado", 790, 110, true}, {"Comprometido", "Comprometido", 904, 110, true},
            {"Ejecutado", "ejecutado", 1018, 110, true}};
  else
    cols = {{"Rubro", "rubroPptal", 10, 70, false},   {"Fecha", "fecha", 82, 70, false},
            {"Comp", "descDocu", 154, 36, false},     {"Núm", "numero", 192, 56, false},
            {"NIT o cédula", "itercero", 250, 84, false}, {"Beneficiario", "nombre", 336, 180, false},
            {"Concepto del ingreso", "objetoGasto", 518, 175, false}, {"Aprobado", "Aprobado", 697, 110, true},
            {"Ejecutado", "ejecutado", 811, 110, true}};
  TQRCustomBand* cab = NuevaBanda(this, QuickReport1, rbColumnHeader, 20);
  for (const auto& c : cols) NuevaEtiqueta(this, cab, "", c.titulo, c.x, 2, c.monto ? c.ancho : 0, c.monto, true);

  // The group breaks on RubroPptal and has zero height, so it prints no header of its own; its
  // footer band is attached further down.
  auto* grupo = new TQRGroup(this);
  grupo->Name = "QRGroup1";
  grupo->Expression = "RubroPptal";
  grupo->Height = 0;
  grupo->Parent = QuickReport1;

  TQRCustomBand* det = NuevaBanda(this, QuickReport1, rbDetail, 17);
  TQRLabel* lblNit = nullptr;
  TQRLabel* lblNombre = nullptr;
  // objetoGasto goes into a memo whose height grows with the text, and the NIT and name labels are
  // filled in BeforePrint. All other columns are bound directly to the dataset. Amount fields are
  // reformatted with MontoImpreso when they print.
  for (const auto& c : cols) {
    AnsiString campo = c.campo;
    if (campo == "objetoGasto") {
      QRMemo1 = new TQRMemo(this);
      QRMemo1->Name = "QRMemo1";
      QRMemo1->Left = c.x;
      QRMemo1->Top = 0;
      QRMemo1->Width = c.ancho;
      QRMemo1->Height = 17;
      QRMemo1->Parent = det;
    } else if (campo == "itercero") {
      lblNit = NuevaEtiqueta(this, det, "lblNit", "", c.x, 1, c.ancho);
    } else if (campo == "nombre") {
      lblNombre = NuevaEtiqueta(this, det, "lblNombre", "", c.x, 1, c.ancho);
    } else {
      auto* t = NuevoCampo(this, det, "", ds, c.campo, c.x, 1, c.ancho, c.monto);
      if (c.monto) t->OnPrint = [](TObject*, AnsiString& v) { v = MontoImpreso(v); };
    }
  }
  // La identificación de la entidad se lee una vez, no en cada línea.
  AnsiString nitEntidad = Config("Nit"), nombreEntidad = Config("IEMPRESA");
  // The detail band takes the memo's height. ADD, APR and TRA documents show the entity's own NIT
  // and name instead of the third party's. Totals are summed in cents and reset whenever
  // rubroPptal changes, so they are correct only if the dataset comes ordered by rubro, the same
  // key the group uses.
  det->BeforePrint = [this, lblNit, lblNombre, nitEntidad, nombreEntidad](TQRCustomBand* b, bool&) {
    TDataSet* d = DataSource1->GetDataSet();
    AnsiString texto = d->FieldByName("objetoGasto")->AsString;
    QRMemo1->Lines->SetText(texto);
    QRMemo1->Height = AltoLineaResumen(texto, ingreso_);
    b->Height = QRMemo1->Height;
    // Los movimientos de la entidad llevan su propia identificación.
    AnsiString doc = d->FieldByName("descDocu")->AsString;
    bool entidad = doc == "ADD" || doc == "APR" || doc == "TRA";
    lblNit->Caption = entidad ? nitEntidad : AnsiString(d->FieldByName("itercero")->AsString);
    lblNombre->Caption = entidad ? nombreEntidad : AnsiString(d->FieldByName("nombre")->AsString);
    AnsiString r = d->FieldByName("rubroPptal")->AsString;
    if (r != rubroGrupo_) {
      rubroGrupo_ = r;
      sumaAprobado_ = sumaEjecutado_ = 0;
    }
    sumaAprobado_ += AmountToCents(d->FieldByName("Aprobado")->AsFloat);
    sumaEjecutado_ += AmountToCents(d->FieldByName("ejecutado")->AsFloat);
  };

  TQRCustomBand* pie = NuevaBanda(this, QuickReport1, rbGroupFooter, 76);
  pie->Name = "bandFooter";
  grupo->FooterBand = pie;
  TQRLabel* lblResumen = NuevaEtiqueta(this, pie, "lblResumen", "", 10, 4, 0, false, true);
  std::vector<TQRLabel*> v;
  // Cada bloque con su título encima de sus columnas.
  auto fila = [&](const char* bloque, int y, std::vector<std::pair<const char*, int>> subt) {
    NuevaEtiqueta(this, pie, "", bloque, subt.front().second, y, 0, false, true);
    for (auto& [s, x] : subt) {
      NuevaEtiqueta(this, pie, "", s, x, y + 16, 120, true);
      v.push_back(NuevaEtiqueta(this, pie, "", "", x, y + 32, 120, true));
    }
  };
  if (!ingreso_) {
    // Expense footers get eight value labels, in this order: previous movement, certificates and
    // registers; period movement, certificates and registers; final certificates and available
    // balance.
    fila("SALDO ANTERIOR", 22, {{"MOVIMIENTO", 20}, {"CERTIFICADOS", 150}, {"REGISTROS", 280}});
    fila("TOTALES EN EL PERÍODO", 22, {{"MOVIMIENTO", 440}, {"CERTIFICADOS", 570}, {"REGISTROS", 700}});
    fila("SALDO", 22, {{"CERTIFICADOS", 860}, {"Disponible", 990}});
  } else {
    fila("SALDO ANTERIOR", 22, {{"APROBADO", 20}, {"EJECUTADO", 150}});
    fila("TOTALES EN EL PERÍODO", 22, {{"APROBADO", 300}, {"EJECUTADO", 430}});
    fila("DISPONIBLE", 22, {{"", 580}});
  }
  // Uses the rubro of the last detail line printed, because the footer prints after its group's
  // rows. The rubro's name is appended only when it is in nombres_.
  pie->BeforePrint = [this, lblResumen, v](TQRCustomBand*, bool&) {
    rubro = rubroGrupo_;
    const CierreRubroPptal& c = Cierre(rubro);
    AnsiString linea = rubro;
    auto nombre = nombres_.find(rubro);
    if (!rubro.IsEmpty() && nombre != nombres_.end()) linea = rubro + "  " + nombre->second;
    lblResumen->Caption = "RESUMEN DE " + linea;
    if (!ingreso_) {
      // These figures line up with the eight labels built above. Period MOVIMIENTO is the detail
      // sum of Aprobado, and period REGISTROS is the detail sum of ejecutado.
      double cifras[] = {c.movimientoAnterior, c.certificadosAnterior, c.registrosAnterior, CentsToAmount(sumaAprobado_),
                         c.certificadosPeriodo, CentsToAmount(sumaEjecutado_), c.certificadosSaldo, c.disponible};
      for (size_t i = 0; i < v.size(); ++i) v[i]->Caption = Monto(cifras[i]);
    } else {
      // Income has five labels: previous approved and executed, period approved and executed (both
      // from the detail sums), and the available balance.
      double cifras[] = {c.movimientoAnterior, c.registrosAnterior, CentsToAmount(sumaAprobado_), CentsToAmount(sumaEjecutado_), c.disponible};
      for (size_t i = 0; i < v.size(); ++i) v[i]->Caption = Monto(cifras[i]);
    }
  };
  // The note explaining the comprometido column is only relevant to the expense report, so only
  // that report gets a page footer.
  if (!ingreso_) {
    TQRCustomBand* pagina = NuevaBanda(this, QuickReport1, rbPageFooter, 36);
    auto* nota = new TQRMemo(this);
    nota->Name = "QRMemo2";
    nota->Left = 10;
    nota->Top = 2;
    nota->Width = 1100;
    nota->Height = 32;
    nota->Lines->SetText(
        "* En los totales en el período la columna comprometido se refiere a la suma de los CDPs. Recordar un CDP "
        "puede tener varios CE asociados, por lo que la suma incluye a los CDP únicos y puede no coincidir con la "
        "suma de los ítems listados en cada CE");
    nota->Parent = pagina;
  }
}
