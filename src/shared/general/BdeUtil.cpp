/*
 * Turns database engine results into 16-bit result codes, shows them to the user, and gives
 * TBDEUtil its table checking, rebuilding and backup on top of tv::db calls. Each TBDEUtil
 * operation runs its work inside Resultado, so that engine exceptions come back as codes; callers
 * hand those codes to CheckTUError or CheckDbiError, which show a message box with the file and
 * line and return the code unchanged. Abrir takes a session number from a counter shared by every
 * instance, and Cerrar only sets it back to 0. RegisterCallBack and UnRegisterCallBack only reset
 * cbInfo and flip a flag.
 */
#include "shared/general/BdeUtil.h"

#include <cstdio>
#include <vector>

#include "platform/db/DBTables.h"
#include "platform/forms/Dialogs.h"

namespace {

// Shared by all TBDEUtil objects. Abrir skips 0 when handing out numbers, because Cerrar uses 0.
unsigned short siguienteSesion = 0;

// Ejecuta una operación del motor y devuelve su código; los errores del motor quedan
// registrados para DbiGetErrorInfo.
template <class F>
unsigned short Resultado(F&& operacion) {
  // Exceptions of any other type are not caught here and reach the caller.
  try {
    operacion();
    return DBIERR_NONE;
  } catch (EDBEngineError& e) {
    return e.ErrorCode();
  } catch (EDatabaseError&) {
    return DBIERR_UNKNOWNERR;
  }
}

// Appends the source file and line to the message. A null FileName prints as empty quotes.
AnsiString PieArchivo(const AnsiString& texto, const char* FileName, unsigned long LineNo) {
  return AnsiString::Format("%s\r\n    FileName: '%s'  Line Number: %i", texto.c_str(),
                            FileName ? FileName : "", static_cast<int>(LineNo));
}

}  // namespace

unsigned short CheckDbiError(unsigned short ErrorValue, const char* FileName, unsigned long LineNo) {
  if (ErrorValue == 0) return 0;
  DBIErrInfo info;
  DbiGetErrorInfo(true, info);
  // A rule violation that matches the last recorded error shows only the engine's phrase and its
  // non-empty context lines, in a plain message with no code header and no file footer.
  if (ErrorValue == DBIERR_RULEVIOL && info.iError == ErrorValue) {
    // Un límite de los libros: la frase ya dice qué clave y con qué cifras; nada técnico.
    AnsiString frase = info.szErrCode;
    for (const char* contexto : info.szContext)
      if (contexto[0]) frase = frase + "\n" + contexto;
    ShowMessage(frase);
    return ErrorValue;
  }
  // For example, 0x1234 splits into categoria 0x12 and codigo 0x34, and prints as [12h:34h].
  unsigned categoria = ErrorValue >> 8, codigo = ErrorValue & 0xFF;
  AnsiString texto;
  // The recorded text and context are used only when the last recorded error is this same code.
  // Otherwise the generic string for the code is looked up.
  if (info.iError == ErrorValue) {
    texto = AnsiString::Format("  ERROR %i - Cat:Code = [%xh:%xh]\r\n    %s", ErrorValue, categoria,
                               codigo, info.szErrCode);
    for (const char* contexto : info.szContext)
      if (contexto[0]) texto = AnsiString::Format("%s\r\n    %s", texto.c_str(), contexto);
  } else {
    char mensaje[256] = {};
    DbiGetErrorString(ErrorValue, mensaje);
    texto = AnsiString::Format("  ERROR %i - Cat:Code = [%xh:%xh]\r\n    %s", ErrorValue, categoria,
                               codigo, mensaje);
  }
  texto = PieArchivo(texto, FileName, LineNo);
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(GetFocus(), texto, "TUtility -- BDE Error", MB_ICONWARNING | MB_OK);
  return ErrorValue;
}

unsigned short CheckTUError(unsigned short ErrorValue, const char* FileName, unsigned long LineNo) {
  if (ErrorValue == 0) return 0;
  // El mensaje propio de la utilidad: el del último error cuando es de este código.
  DBIErrInfo info;
  DbiGetErrorInfo(true, info);
  AnsiString mensaje;
  // A recorded error with an empty text also falls back to the generic string.
  if (info.iError == ErrorValue && info.szErrCode[0]) {
    mensaje = info.szErrCode;
  } else {
    char buf[256] = {};
    DbiGetErrorString(ErrorValue, buf);
    mensaje = buf;
  }
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(GetFocus(), PieArchivo(mensaje, FileName, LineNo), "TUtility -- TU Error",
             MB_ICONWARNING | MB_OK);
  return ErrorValue;
}

// Ignores its arguments and lets the engine use its default handling.
CBRType GenProgressCallBack(CBType, std::uintptr_t, void*) { return cbrUSEDEF; }

TBDEUtil::TBDEUtil() {
  hDb = nullptr;
  // The constructor opens a session, so a new object already has a non-zero vhTSes.
  CheckTUError(Abrir(), "\\src\\shared\\general\\bdeutil", __LINE__);
}

TBDEUtil::~TBDEUtil() { Cerrar(); }

unsigned short TBDEUtil::Abrir() {
  // When the counter is at 65535 the increment wraps to 0, so the second increment gives 1.
  vhTSes = ++siguienteSesion;
  if (vhTSes == 0) vhTSes = ++siguienteSesion;
  return DBIERR_NONE;
}

unsigned short TBDEUtil::Cerrar() {
  vhTSes = 0;
  return DBIERR_NONE;
}

bool TBDEUtil::RegisterCallBack() {
  // El motor propio no tiene retrollamadas de progreso: el registro siempre se acepta.
  cbInfo = TUVerifyCallBack{};
  registrada_ = true;
  // Passes the success code through CheckDbiError, so nothing is shown and the result is true.
  return CheckDbiError(DBIERR_NONE, "\\src\\shared\\general\\bdeutil", __LINE__) == 0;
}

bool TBDEUtil::UnRegisterCallBack() {
  registrada_ = false;
  return CheckDbiError(DBIERR_NONE, "\\src\\shared\\general\\bdeutil", __LINE__) == 0;
}

unsigned short TBDEUtil::VerificarTabla(const AnsiString& aCarpeta, const AnsiString& aTabla,
                                         int& aNivel, bool aArchivoRevisado) {
  // The level is set to 0 before any check. On a missing table or an engine error it stays 0, and
  // only the returned code shows the failure.
  aNivel = 0;
  return Resultado([&] {
    if (!tv::db::TableExists(aCarpeta, aTabla))
      throw EDBEngineError(DBIERR_NOSUCHTABLE, "Table does not exist: " + aTabla);
    aNivel = tv::db::TableSound(aCarpeta, aTabla, aArchivoRevisado) ? 0 : 1;
  });
}

unsigned short TBDEUtil::ReconstruirTabla(const AnsiString& aCarpeta, const AnsiString& aTabla,
                                           const AnsiString& aCarpetaRespaldo,
                                           const AnsiString& aNombreRespaldo, int* aRepetidas,
                                           int* aIlegibles,
                                           const std::function<std::string(int, int)>& aAviso) {
  // An empty backup name skips the copy. A failed copy returns before the rebuild, so the table is
  // never rebuilt without its copy.
  unsigned short r = aNombreRespaldo.IsEmpty() ? DBIERR_NONE
                                               : RespaldarTabla(aCarpeta, aTabla, aCarpetaRespaldo, aNombreRespaldo);
  if (r != DBIERR_NONE) return r;
  return Resultado([&] {
    std::function<std::string(const tv::db::RebuildResult&)> aviso;
    // Maps RebuildResult onto the (repeated, unreadable) callback. With no aAviso, an empty
    // function is passed on.
    if (aAviso) aviso = [&](const tv::db::RebuildResult& x) { return aAviso(x.skipped, x.unreadable); };
    tv::db::RebuildResult r = tv::db::RebuildTable(aCarpeta, aTabla, aviso);
    // The counts are written only through non-null pointers, and only when the rebuild did not
    // throw.
    if (aRepetidas) *aRepetidas = r.skipped;
    if (aIlegibles) *aIlegibles = r.unreadable;
  });
}

unsigned short TBDEUtil::RespaldarTabla(const AnsiString& aCarpeta, const AnsiString& aTabla,
                                         const AnsiString& aCarpetaRespaldo, const AnsiString& aNombreRespaldo) {
  return Resultado([&] {
    tv::db::CopyTable(aCarpeta, aTabla, aCarpetaRespaldo, aNombreRespaldo);
    tv::db::ReleaseDatabase(aCarpetaRespaldo);
  });
}
