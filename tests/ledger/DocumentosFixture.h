/*
 * Test fixture that seeds the "Contabilidad" books with hand-written rows and keeps the data
 * module's open tables in step with them. Linea, Encabezado and NuevoTercero each build an INSERT,
 * quoting text through TextoSQL and numbers through NumeroSQL, and hand it to Sql. Sql runs the
 * statement on a throwaway query with commit checks suspended and then refreshes the data module's
 * tables, so later Locate calls and grids see the new rows. Libros and Cuenta read single values
 * back from the books.
 */
#pragma once
// Contabilidad inicial con documentos contables escritos a mano: líneas en MVT, encabezados
// en mvtMaestro y terceros en TC, vistos por las tablas del módulo de datos.
#include <string>

#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/report/ReportUi.h"
#include "shared/general/SqlUtil.h"
#include "support/Instalacion.h"

namespace ledger {

class Documentos : public admin::Instalacion {
 protected:
  // The base installation runs first, and clearing the headless UI drops scripted answers and
  // messages left over from an earlier test.
  void SetUp() override {
    admin::Instalacion::SetUp();
    tv::report::HeadlessUi().Clear();
  }

  // Semillas: libros como los dejó otro cliente, línea a línea; ninguna regla al confirmar las revisa.
  void Sql(const std::string& sql) {
    // The guard lasts until Sql returns, so commit checks stay suspended for the statement and for
    // the refresh that follows it.
    tv::db::SuspendCommitChecks semilla;
    TQuery q(nullptr);
    HagaSQL("Contabilidad", &q, sql);
    Refrescar();
  }
  // Closed tables are skipped, because Refresh is called only on active ones.
  static void Refrescar() {
    for (TTable* t : {DM->TblMovimiento, DM->tblMvtMaestro, DM->TblTerceros, DM->TblDocumentos, DM->TblPlan})
      if (t->Active) t->Refresh();
  }
  void Linea(const std::string& tipo, const std::string& num, const std::string& cuenta, double debito,
             double credito, const std::string& tercero = "", const std::string& detalle = "",
             const std::string& fecha = "2026-03-15") {
    // The fecha value is pasted between quotes without TextoSQL, so it must be a plain date
    // literal with no quote in it.
    Sql("insert into mvt (descdocu, numedocu, numecuen, cedulanit, detalle, debito, credito, fecha) values (" +
        std::string(TextoSQL(tipo.c_str()).c_str()) + "," + TextoSQL(num.c_str()).c_str() + "," +
        TextoSQL(cuenta.c_str()).c_str() + "," + TextoSQL(tercero.c_str()).c_str() + "," +
        TextoSQL(detalle.c_str()).c_str() + "," + NumeroSQL(debito).c_str() + "," + NumeroSQL(credito).c_str() +
        ",'" + fecha + "')");
  }
  void Encabezado(const std::string& tipo, const std::string& num, double valor, const std::string& detalle = "") {
    Sql("insert into mvtMaestro (descdocu, numedocu, fecha, valor, detalle) values (" +
        std::string(TextoSQL(tipo.c_str()).c_str()) + "," + TextoSQL(num.c_str()).c_str() + ",'2026-03-15'," +
        NumeroSQL(valor).c_str() + "," + TextoSQL(detalle.c_str()).c_str() + ")");
  }
  void NuevoTercero(const std::string& id, const std::string& nombre, const std::string& direccion) {
    Sql("insert into TC (CedulaNIT, nombre, direccion) values (" + std::string(TextoSQL(id.c_str()).c_str()) +
        "," + TextoSQL(nombre.c_str()).c_str() + "," + TextoSQL(direccion.c_str()).c_str() + ")");
  }
  std::string Libros(const std::string& sql) { return Valor(libros, sql); }
  // The query must yield integer text, because std::stoi throws on anything else, such as an empty
  // result.
  int Cuenta(const std::string& sql) { return std::stoi(Valor(libros, sql)); }
};

}  // namespace ledger
