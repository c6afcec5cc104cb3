/*
 * Runs read-only consistency checks over budget and payment tables through SQL on the
 * "Contabilidad" alias and lists each finding as one line in a read-only memo. BitBtn1Click clears
 * the stored findings and runs the four checks in a fixed order. Each check appends text through
 * Linea, and the whole list is written to the memo in one step afterwards. MostrarAutomatica
 * performs the same run without the buttons, using simularClick. Every check reuses Query1, so
 * each HagaSQL call discards the previous result set.
 */
#include "budget/FrmAudPpto.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "budget/CalculosPptal.h"
#include "shared/motor/Centavos.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/SqlUtil.h"

TfrmAudPpto* frmAudPpto = nullptr;

namespace {
// Every query in the checks runs against this alias.
const char* const kAlias = "Contabilidad";

AnsiString Texto(TQuery* q, const char* campo) { return q->FieldByName(campo)->AsString; }
// Checks with a "not exists" query use this to tell a missing link (empty text) from one that
// points to a row that is not there.
bool Vacio(TQuery* q, const char* campo) { return Texto(q, campo).IsEmpty(); }
}  // namespace

TfrmAudPpto::TfrmAudPpto(TComponent* Owner) : TForm(Owner) {
  Name = "frmAudPpto";
  Caption = "Auditoría presupuesto";
  Position = poScreenCenter;
  Width = 640;
  Height = 460;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Muestra que comprobantes están relacionados con OP inexistentes,.";
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Cuales ordenes de servicio, de suministro y de pago no están asociadas a un registro presupuestal.";
  Label3 = Make<TLabel>(this, "Label3");
  Label3->Caption = "Cuales registros presupuestales no estan asociados a ningún Certificado de disponibilidad.";
  Label4 = Make<TLabel>(this, "Label4");
  Label4->Caption = "y cuales PAC están asociados a certificados de disponibilidad inexistentes.";
  lblAutomatica = Make<TLabel>(this, "lblAutomatica");
  lblAutomatica->Caption = "Auditoría al presupuesto ejecutada automáticamente";
  lblAutomatica->Font->Size = 14;
  lblAutomatica->Font->Color = clMaroon;
  lblAutomatica->Visible = false;
  Memo1 = Make<TMemo>(this, "Memo1");
  Memo1->ScrollBars = ssVertical;
  Memo1->ReadOnly = true;
  BitBtn1 = Make<TBitBtn>(this, "BitBtn1");
  BitBtn1->Caption = "&Mostrar";
  BitBtn1->Default = true;
  BitBtn2 = Make<TBitBtn>(this, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "&Cancelar";
  Query1 = Make<TQuery>(this, "Query1");

  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
}

// Nothing appears on screen here; the text waits in hallazgos_ until BitBtn1Click writes it to the
// memo.
void TfrmAudPpto::Linea(const AnsiString& texto) { hallazgos_.push_back(texto); }

void TfrmAudPpto::BitBtn1Click(TObject*) {
  // Los hallazgos pasan a la memo de una vez (también los hallados antes de un error).
  hallazgos_.clear();
  Memo1->Lines->Clear();
  // Joins every finding with a newline and replaces the memo text in a single call instead of
  // adding lines one at a time.
  auto volcar = [this] {
    std::string texto;
    for (const auto& h : hallazgos_) texto += h.str() + "\n";
    Memo1->Lines->SetText(texto.c_str());
  };
  try {
    mvtContableInconsistente();
    ordenesInconsistentes();
    regPptalesHuerfanos();
    PAChuerfanos();
  } catch (...) {
    volcar();
    throw;
  }
  volcar();
}

// Passes the form itself as the sender, because BitBtn1Click ignores its argument.
void TfrmAudPpto::simularClick() { BitBtn1Click(this); }

void TfrmAudPpto::BitBtn2Click(TObject*) { Close(); }

void TfrmAudPpto::MostrarAutomatica() {
  // Al borde izquierdo de la pantalla, a media altura: centrarla la dejaba bajo el explorador.
  Position = poDesigned;
  Left = 0;
  // Half of the leftover screen height, at least 1. For example, a 1080-pixel screen with this
  // 460-pixel form gives (1080-460)/2 = 310. A form taller than the screen gives a negative value,
  // which is clamped to 1.
  Top = std::max(1, (Screen->Height - Height) / 2);
  lblAutomatica->Visible = true;
  BitBtn1->Visible = false;
  BitBtn2->Visible = false;
  Show();
  simularClick();
}

void TfrmAudPpto::mvtContableInconsistente() {
  // Con SQL en lugar de recorrer las tablas del módulo de datos: sus cursores no se mueven.
  std::set<double> ordenes;
  // Collects every existing order number into a set, skipping nulls, so each maestro reference
  // below needs only a lookup in memory.
  HagaSQL(kAlias, Query1, "select iop from mvtOrdenPago");
  for (Query1->First(); !Query1->Eof; Query1->Next())
    if (!Query1->FieldByName("iop")->IsNull) ordenes.insert(Query1->FieldByName("iop")->AsFloat);
  HagaSQL(kAlias, Query1,
          "select descdocu, numedocu, op1, op2, op3, op4, op5 from mvtmaestro");
  for (Query1->First(); !Query1->Eof; Query1->Next()) {
    // Each maestro row has five order slots, op1 to op5. Each non-null slot is checked on its own
    // and reported separately.
    for (int k = 1; k <= 5; ++k) {
      AnsiString campo = AnsiString("op") + AnsiString(k);
      TField* f = Query1->FieldByName(campo);
      if (f->IsNull) continue;
      // The reference is truncated toward zero before the lookup, so a stored 12.7 is searched as
      // 12. The set holds iop values as they were read, without truncation.
      double n = std::trunc(static_cast<double>(f->AsFloat));
      if (!ordenes.count(n))
        Linea(Texto(Query1, "descdocu") + Texto(Query1, "numedocu") + " tiene " + campo + "=" + f->AsString +
              " que no existe");
    }
  }
  // La regla de validaCP_OP en una sola consulta: sin órdenes que encontrar, el valor del
  // comprobante cuenta como 0 y el comprobante cuadra (un "CP" sin órdenes es válido).
  HagaSQL(kAlias, Query1,
          "select b.numedocu, b.valor, (select sum(encentavos(a.valor))/100.0 from mvtOrdenPago as a "
          "where a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5)) as suma, (select count(*) from mvtOrdenPago as a "
          "where a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5)) as ordenes from mvtmaestro as b where b.descdocu='CP'");
  for (Query1->First(); !Query1->Eof; Query1->Next()) {
    bool conOrdenes = Query1->FieldByName("ordenes")->AsInteger > 0;
    // Both amounts become integer cents before CPCuadraConOP compares them. In SQL, the sum
    // already converts each order value to cents before adding and divides by 100.0, so CentavosDe
    // turns it back into an exact cent count.
    std::int64_t valor = conOrdenes ? tv::motor::CentavosDe(Query1->FieldByName("valor")->AsFloat) : 0;
    std::int64_t suma = tv::motor::CentavosDe(Query1->FieldByName("suma")->AsFloat);
    if (!CPCuadraConOP(valor, suma))
      Linea("El valor del comprobante de pago " + Texto(Query1, "numedocu") +
            " es demasiado pequeño o demasiado grande en relación a sus órdenes de pago asociadas");
  }
}

void TfrmAudPpto::ordenesInconsistentes() {
  // "not exists" y no "not in": un nulo en la subconsulta no oculta nada y las órdenes sin
  // registro también salen.
  HagaSQL(kAlias, Query1,
          "select iOrdenServicio, irp from mvtordenServicio as o where o.irp is null or "
          "not exists (select r.irp from mvtRegPptal as r where r.irp=o.irp)");
  for (Query1->First(); !Query1->Eof; Query1->Next()) {
    // A null link and a link to a missing or deleted registro produce different messages.
    if (Vacio(Query1, "irp"))
      Linea("La orden se servicio " + Texto(Query1, "iOrdenServicio") + " no está asociada a un registro presupuestal.");
    else
      Linea("La orden se servicio " + Texto(Query1, "iOrdenServicio") + " está asociada a un registro presupuestal " +
            Texto(Query1, "irp") + " que no existe o ha sido borrado.");
  }
  HagaSQL(kAlias, Query1,
          "select iOrdenSuministro, irp from mvtordenSumiMaestro as o where o.irp is null or "
          "not exists (select r.irp from mvtRegPptal as r where r.irp=o.irp)");
  for (Query1->First(); !Query1->Eof; Query1->Next()) {
    if (Vacio(Query1, "irp"))
      Linea("La orden se suministro " + Texto(Query1, "iOrdenSuministro") +
            " no está asociada a un registro presupuestal.");
    else
      Linea("La orden se suministro " + Texto(Query1, "iOrdenSuministro") +
            " está asociada a un registro presupuestal " + Texto(Query1, "irp") + " que no existe o ha sido borrado.");
  }
  // Las órdenes de pago de un registro borrado (el explorador lo borra sin ellas).
  HagaSQL(kAlias, Query1,
          "select iop, irp from mvtOrdenPago as o where o.irp is not null and o.irp<>0 and "
          "not exists (select r.irp from mvtRegPptal as r where r.irp=o.irp) order by iop");
  for (Query1->First(); !Query1->Eof; Query1->Next())
    Linea("La orden de pago " + Texto(Query1, "iop") + " está asociada a un registro presupuestal " +
          Texto(Query1, "irp") + " que no existe o ha sido borrado.");
  // Counts service orders per registro and reports any registro used more than once. Because SQL
  // puts nulls into one group, several orders without a registro also appear here, with empty irp
  // text.
  HagaSQL(kAlias, Query1, "select irp, count(*) as cuantas from mvtOrdenServicio group by irp having count(*)>1");
  for (Query1->First(); !Query1->Eof; Query1->Next())
    Linea("El registro presupuestal " + Texto(Query1, "irp") + " está asociado a " + Texto(Query1, "cuantas") +
          " órdenes de servicio.");
}

void TfrmAudPpto::regPptalesHuerfanos() {
  // The same missing-or-dangling pattern as the orders, one level up: each registro presupuestal
  // must point to an existing certificado de disponibilidad.
  HagaSQL(kAlias, Query1,
          "select irp, icd from mvtRegpptal as r where r.icd is null or "
          "not exists (select c.icd from mvtCertDisp as c where c.icd=r.icd)");
  for (Query1->First(); !Query1->Eof; Query1->Next()) {
    if (Vacio(Query1, "icd"))
      Linea("El registro presupuestal " + Texto(Query1, "irp") + " no está asociado a un certificado de disponibilidad.");
    else
      Linea("El registro presupuestal " + Texto(Query1, "irp") + " está asociado a un certificado de disponibilidad " +
            Texto(Query1, "icd") + " que no existe o ha sido borrado.");
  }
}

void TfrmAudPpto::PAChuerfanos() {
  // Only icd is selected, so a finding names the certificate but not which PAC row holds it. A PAC
  // with a null icd is reported with a fixed message that names neither.
  HagaSQL(kAlias, Query1,
          "select icd from pac as p where p.icd is null or "
          "not exists (select c.icd from mvtCertDisp as c where c.icd=p.icd)");
  for (Query1->First(); !Query1->Eof; Query1->Next()) {
    if (Vacio(Query1, "icd"))
      Linea("Existe PAC que no tiene asociado el CD.");
    else
      Linea("El PAC asociado al CD=" + Texto(Query1, "icd") + " tiene el problema que ese CD no existe o ha sido borrado.");
  }
}
