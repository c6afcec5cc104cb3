#include "app/AnioCerrado.h"

#include <string>

#include "platform/db/Engine.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

bool AnioCerrado(int anio) {
  auto conn = tv::db::ConnectionFor("Contabilidad");
  std::string a = std::to_string(anio);
  std::string desde = a + "-01-01", hasta = a + "-12-31";
  // El cierre confirma su "CCA" en los libros del año solo cuando el año siguiente quedó completo.
  // Se buscan sus líneas por el tipo de documento y la fecha se mira aquí: con la fecha en la
  // consulta, las estadísticas (pocos tipos, un año de fechas) llevan al índice de fechas y se
  // recorre el año entero en cada grabación. Las líneas de un cierre son pocas.
  // La sentencia de la conexión, preparada una vez: se consulta tras cada grabación.
  tv::db::Stmt& st = conn->CachedStatement("SELECT fecha FROM MVT WHERE descdocu='CCA'");
  bool cerrado = false;
  while (!cerrado && st.Step()) {
    // Como la comparación de SQL: solo una fecha escrita como texto cae en el rango.
    tv::db::Cell f = st.Column(0);
    cerrado = f.kind == tv::db::Cell::Text && f.s >= desde && f.s <= hasta;
  }
  // Sin lectura abierta al volver.
  st.Reset();
  return cerrado;
}

bool ConfirmarAnioCerrado(const TDateTime& fecha) {
  unsigned short anio = 0, mes = 0, dia = 0;
  DecodeDate(fecha, anio, mes, dia);
  if (!AnioCerrado(anio)) return true;
  AnsiString texto = Format(
      "El año %d ya fue cerrado: los saldos iniciales de %d no incluirán este documento hasta que repita el "
      "cierre.\n¿Graba el documento?",
      anio, anio + 1);
  return Application->MessageBox(texto, "Advertencia", MB_YESNO | MB_ICONWARNING) == IDYES;
}
