#include "ledger/motor/EncabezadosDiario.h"

#include <vector>

#include "ledger/motor/DuenoDiario.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Centavos.h"
#include "shared/motor/PorLotes.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

// Los grupos (documento, fecha) de los documentos sin encabezado, del más temprano al más
// tardío dentro de cada documento; sin fecha va primero. `igual` compara una columna del
// encabezado h con la del documento f: con "=" por el índice, o con los nulos como iguales
// para los documentos sin tipo o sin número, que son pocos.
std::string Grupos(const std::string& cuales, const std::string& igualTipo, const std::string& igualNumero) {
  return "SELECT m.descdocu, m.numedocu, m.fecha, sum(encentavos(m.debito))/100.0, count(*) FROM "
         "(SELECT descdocu, numedocu FROM mvt f WHERE " + cuales +
         " GROUP BY descdocu, numedocu HAVING NOT EXISTS (SELECT 1 FROM mvtMaestro h WHERE " + igualTipo + " AND " +
         igualNumero + ")) d JOIN mvt m ON " +
         (cuales.find("NULL") == std::string::npos
              ? std::string("m.descdocu = d.descdocu AND m.numedocu = d.numedocu")
              : std::string("(m.descdocu = d.descdocu OR (m.descdocu IS NULL AND d.descdocu IS NULL)) AND "
                            "(m.numedocu = d.numedocu OR (m.numedocu IS NULL AND d.numedocu IS NULL))")) +
         " GROUP BY m.descdocu, m.numedocu, m.fecha ORDER BY m.descdocu, m.numedocu, "
         "CASE WHEN m.fecha IS NULL THEN 0 ELSE 1 END, m.fecha";
}

std::vector<std::string> Consultas() {
  return {Grupos("f.descdocu IS NOT NULL AND f.numedocu IS NOT NULL", "h.descdocu = f.descdocu",
                 "h.numedocu = f.numedocu"),
          Grupos("(f.descdocu IS NULL OR f.numedocu IS NULL)",
                 "(h.descdocu = f.descdocu OR (h.descdocu IS NULL AND f.descdocu IS NULL))",
                 "(h.numedocu = f.numedocu OR (h.numedocu IS NULL AND f.numedocu IS NULL))")};
}

}  // namespace

bool FaltanEncabezados(const std::string& baseDatos) {
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  for (const std::string& sql : Consultas()) {
    tv::db::Stmt st = conn->Prepare(sql);
    if (st.Step()) return true;
  }
  return false;
}

int CrearEncabezadosFaltantes(const std::string& baseDatos) {
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  tv::db::Transaction tx(baseDatos.c_str());
  DeclararEscrituraMasiva(*conn);
  int creados = 0;
  for (const std::string& sql : Consultas()) {
    // Se leen todos antes de escribir: el recorrido no ve los encabezados que va creando.
    struct Fila {
      Cell tipo, numero, fecha;
      double valor;
      std::int64_t lineas;
    };
    std::vector<Fila> filas;
    {
      tv::db::Stmt st = conn->Prepare(sql);
      while (st.Step()) {
        Cell tipo = st.Column(0), numero = st.Column(1);
        // El primer grupo de cada documento es el de su fecha más temprana.
        if (!filas.empty() && filas.back().tipo == tipo && filas.back().numero == numero)
          continue;
        Cell fecha = st.Column(2);
        if (fecha.IsNull() || (fecha.kind == Cell::Text && fecha.s.empty())) fecha = Cell::String("1899-12-30");
        Cell n = st.Column(4);
        filas.push_back({tipo, numero, fecha, MontoDe(CentavosDe(st.Column(3).Number())),
                         n.kind == Cell::Int ? n.i : static_cast<std::int64_t>(n.Number())});
      }
    }
    InsercionMultiple encabezados(*conn, "INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, qitems) VALUES ", 5);
    for (const Fila& f : filas) {
      encabezados.Fila({f.tipo, f.numero, f.fecha, Cell::Float(f.valor), Cell::Integer(f.lineas)});
      ++creados;
    }
    encabezados.Enviar();
  }
  tx.Commit();
  return creados;
}

}  // namespace tv::motor
