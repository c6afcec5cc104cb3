/*
 * Builds the main window's menu bar and toolbar and routes each entry to a modal form.
 * TMenuPrincipal is created once by ConstruirMenuPrincipal and hangs off the main window, and its
 * handlers share the helpers defined here. Abrir creates a form, runs an optional setup, shows it
 * modally and deletes it afterwards. AperturaProtegida turns exceptions into message boxes, and
 * PuertaAdministrador and PuertaBorrar gate entries by the logged-in user. Handlers that can
 * change the open accounting then refresh the menu state, the session INI path and the status bar.
 * Toolbar buttons reuse the menu handlers, so they carry the same gates and setup.
 */
#include "main/FrmMainMenu.h"

#include <memory>

#include "app/Configuracion.h"
#include "app/Contabilidades.h"
#include "app/DataModule.h"
#include "main/FrmMain.h"
#include "main/FrmSubirServidor.h"
#include "app/FrmPresentacion.h"
#include "app/FrmSelContab.h"
#include "app/Permisos.h"
#include "app/Sesion.h"
#include "app/Usuarios.h"
#include "ledger/FrmCentroCostos.h"
#include "ledger/FrmKardex.h"
#include "ledger/FrmPlan.h"
#include "ledger/FrmTablas.h"
#include "budget/FrmAsientosPptal.h"
#include "budget/FrmAuxiliaresPpto.h"
#include "budget/FrmExplOrdenServ.h"
#include "budget/FrmOrdenServicios.h"
#include "budget/FrmInformePptal.h"
#include "budget/FrmArticulos.h"
#include "budget/FrmOrdenSuministro.h"
#include "budget/FrmExplOrdSum.h"
#include "budget/FrmCertDisp.h"
#include "budget/FrmRegPptal.h"
#include "budget/FrmExpCertDisp.h"
#include "budget/FrmExplRegPptal.h"
#include "budget/FrmPlanPpto.h"
#include "budget/FrmAudPpto.h"
#include "payments/FrmAsientoProgramado.h"
#include "payments/FrmExplOrdPago.h"
#include "payments/FrmOrdenPago.h"
#include "ledger/DialogosAsiento.h"
#include "ledger/FrmBorrarAsiento.h"
#include "ledger/FrmCierreAnio.h"
#include "ledger/FrmRenombrar.h"
#include "ledger/FrmRenumerar.h"
#include "ledger/FrmVerImp.h"
#include "ledger/FrmBuscar.h"
#include "ledger/FrmCambioMasivoCta.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/os/Files.h"
#include "platform/os/Launch.h"
#include "reports/FrmBalances.h"
#include "reports/FrmDatosInforme.h"
#include "reports/FrmExogena.h"
#include "reports/FrmInfComp.h"
#include "reports/FrmInfSop.h"
#include "reports/FrmLibroAuxiliar.h"
#include "reports/FrmLibros.h"
#include "reports/FrmMovimientos.h"
#include "payments/FrmConfAsientosProg.h"
#include "payments/FrmInfPpto.h"
#include "payments/FrmInfPptoTri.h"
#include "payments/FrmSaldosRubros.h"
#include "payments/FrmBuscarPpto.h"
#include "payments/FrmReintegros.h"
#include "shared/general/MyException.h"
#include "shared/general/Utiles.h"

TMenuPrincipal* MenuPrincipal = nullptr;

namespace {

// Protocolo de apertura: dueño la ventana principal, puntero global, miembros, modal y
// borrado al volver.
template <class T>
void Abrir(T*& global, TComponent* owner, const std::function<void(T*)>& preparar = {}) {
  // The global is set to the new form before setup and display, so code that reaches it through
  // the global during ShowModal sees this instance.
  global = new T(owner);
  // The unique_ptr takes ownership and deletes the form when ShowModal returns or throws.
  std::unique_ptr<T> f(global);
  // An empty std::function skips the setup step.
  if (preparar) preparar(f.get());
  f->ShowModal();
}

TMenuItem* Item(TComponent* owner, TMenuItem* padre, const char* nombre, const char* texto,
                TNotifyEvent clic = {}, const char* sugerencia = "") {
  // The item is owned by owner and shown under padre. A "-" caption makes a separator, and an
  // empty clic leaves the item without an action.
  auto* m = Make<TMenuItem>(owner, nombre);
  m->Caption = texto;
  m->Hint = sugerencia;
  m->OnClick = std::move(clic);
  // Items appear in the order they are added to their parent.
  padre->Add(m);
  return m;
}

}  // namespace

bool PuertaAdministrador(bool aUtilizar) {
  // Administrators pass silently; anyone else gets the message and the call returns false.
  if (EsAdministrador(Login)) return true;
  // aUtilizar picks the refusal text: user management passes true, while data and configuration
  // entries pass false.
  Application->MessageBox(aUtilizar ? kSoloAdminUtilizar : kSoloAdminUsar, "Error",
                          MB_OK | MB_ICONSTOP);
  return false;
}

bool PuertaBorrar() {
  // Users with the delete permission pass; others see the refusal and get false.
  if (Permisos.GetPermisoBorrar()) return true;
  Application->MessageBox("No tiene permisos para borrar.", "Error", MB_OK | MB_ICONSTOP);
  return false;
}

void AperturaProtegida(const std::function<void()>& aAbrir) {
  try {
    // A MyException shows its own text, other Exception types go to the application's standard
    // handler, and anything else propagates to the caller.
    aAbrir();
  } catch (MyException& e) {
    Application->MessageBox(e.Mensaje(), "Error", MB_OK | MB_ICONSTOP);
  } catch (Exception& e) {
    Application->ShowException(&e);
  }
}

void FuncionNoDisponible() { ShowMessage(kNoDisponible); }

void AbrirAyuda(const AnsiString& aPagina) {
  // An empty page name opens index.html; pages are looked up under the help folder next to the
  // program.
  AnsiString ruta = PathOrigen + "/help/" + (aPagina.IsEmpty() ? AnsiString("index.html") : aPagina);
  AnsiString error;
  // A failure to open is reported with the path and the error text, not thrown.
  if (!tv::os::OpenHelpPage(ruta, AnsiString(), &error))
    ShowMessage("No se pudo abrir la ayuda " + ruta + ": " + error);
}

void ConstruirMenuPrincipal(TFrmMain* aForm) {
  // The menu is stored in the global MenuPrincipal, which FormPaint uses to refresh the accounting
  // entries.
  MenuPrincipal = new TMenuPrincipal(aForm);
  // El selector del arranque abre el editor de la lista cuando una ruta falla.
  if (!AbrirEditorContabs) AbrirEditorContabs = AbrirEditorDeContabs;
}

// Form keeps the main window, so the handlers can reach its members such as archivoIni, Panel1 and
// MainMenu1.
TMenuPrincipal::TMenuPrincipal(TFrmMain* aForm) : TComponent(aForm), Form(aForm) {
  Name = "MenuPrincipal";
  TMenuItem* raiz = Form->MainMenu1->Items;
  // Wraps a pointer to a member handler in a TNotifyEvent bound to this menu, so every item and
  // button calls back into the same TMenuPrincipal.
  auto clic = [this](void (TMenuPrincipal::*m)(TObject*)) {
    return TNotifyEvent([this, m](TObject* s) { (this->*m)(s); });
  };
  using M = TMenuPrincipal;
  TFrmMain* f = Form;

  // Each item is owned by the main window f, not by this component, and hangs from the main menu's
  // Items root.
  Contabilidad1 = Item(f, raiz, "Contabilidad1", "Contabilidad");
  Abrir1 = Item(f, Contabilidad1, "Abrir1", "Abrir", clic(&M::Abrir1Click));
  Borrar1 = Item(f, Contabilidad1, "Borrar1", "Borrar", clic(&M::Borrar1Click));
  Subiralservidor1 = Item(f, Contabilidad1, "Subiralservidor1", "Subir al servidor", clic(&M::Subiralservidor1Click),
                          "Copiar los libros de esta carpeta a un esquema nuevo del servidor");
  Copiadeseguridad1 = Item(f, Contabilidad1, "Copiadeseguridad1", "Copia de seguridad",
                           clic(&M::Copiadeseguridad1Click),
                           "Copiar los libros del servidor a una carpeta, para consultarlos en cualquier computador");
  // Placed after the upload and backup items exist, since it sets their Enabled state. In the
  // TFrmMain constructor this runs before the selector fills PathCont, and FormPaint calls it
  // again later.
  ActualizarContabilidad();
  N1 = Item(f, Contabilidad1, "N1", "-");
  Salir1 = Item(f, Contabilidad1, "Salir1", "Salir", clic(&M::Salir1Click));

  Movcontable1 = Item(f, raiz, "Movcontable1", "Mov. contable");
  Documentos1 = Item(f, Movcontable1, "Documentos1", "Asientos manuales", clic(&M::Documentos1Click));
  Asientosautomticos1 = Item(f, Movcontable1, "Asientosautomticos1", "Asientos programados",
                             clic(&M::Asientosautomticos1Click));
  VerImprimir1 = Item(f, Movcontable1, "VerImprimir1", "Ver/Imprimir", clic(&M::VerImprimir1Click));
  Renumerar1 = Item(f, Movcontable1, "Renumerar1", "Renumerar", clic(&M::Renumerar1Click));
  Renombrar1 = Item(f, Movcontable1, "Renombrar1", "Renombrar", clic(&M::Renombrar1Click));
  Asiento1 = Item(f, Movcontable1, "Asiento1", "Borrar", clic(&M::Asiento1Click));
  CierreAoi1 = Item(f, Movcontable1, "CierreAoi1", "Cierre Año", clic(&M::CierreAoi1Click));

  Presupuestal1 = Item(f, raiz, "Presupuestal1", "Presupuesto");
  AdicioReduccin1 = Item(f, Presupuestal1, "AdicioReduccin1", "Asientos", clic(&M::AdicioReduccin1Click),
                         "Realizar apropiación, adiciones, traslados etc.");
  Certificadodisponibilidad1 =
      Item(f, Presupuestal1, "Certificadodisponibilidad1", "Certificado disponibilidad: crear y modificar",
           clic(&M::Certificadodisponibilidad1Click));
  Registropresupuestal1 =
      Item(f, Presupuestal1, "Registropresupuestal1", "Registro presupuestal: crear y modificar",
           clic(&M::Registropresupuestal1Click),
           "Crear o corregir registros presupuestales y Ordenes de servicio o suministro");
  Ordenesdeservicio1 = Item(f, Presupuestal1, "Ordenesdeservicio1", "Orden prestación de servicio",
                            clic(&M::Ordenesdeservicio1Click));
  Ordenesdeservicio1->Visible = false;  // se llega desde el registro y los exploradores
  Ordensuministro1 =
      Item(f, Presupuestal1, "Ordensuministro1", "Orden suministro", clic(&M::Ordensuministro1Click));
  // Hidden like the service order entry, with its handler still wired.
  Ordensuministro1->Visible = false;
  Ordendepago1 = Item(f, Presupuestal1, "Ordendepago1", "Orden de pago", clic(&M::Ordendepago1Click));
  Comprobantedepago1 = Item(f, Presupuestal1, "Comprobantedepago1", "Comprobante de pago",
                            clic(&M::Comprobantedepago1Click));
  Reintegros1 = Item(f, Presupuestal1, "Reintegros1", "Reintegros", clic(&M::Reintegros1Click));

  Exploradores1 = Item(f, raiz, "Exploradores1", "Exploradores");
  Certificadosdedisponibilidad1 =
      Item(f, Exploradores1, "Certificadosdedisponibilidad1", "Certificados de disponibilidad",
           clic(&M::Certificadosdedisponibilidad1Click));
  Registrospresupuestales1 = Item(f, Exploradores1, "Registrospresupuestales1", "Registros presupuestales",
                                  clic(&M::Registrospresupuestales1Click));
  rdenesdepago1 = Item(f, Exploradores1, "rdenesdepago1", "Órdenes de pago", clic(&M::rdenesdepago1Click));
  Ordenesdeservicio2 = Item(f, Exploradores1, "Ordenesdeservicio2", "Órdenes de servicio",
                            clic(&M::Ordenesdeservicio2Click));
  rdenesdesuministro1 = Item(f, Exploradores1, "rdenesdesuministro1", "Órdenes de suministro",
                             clic(&M::rdenesdesuministro1Click));

  Consultas1 = Item(f, raiz, "Consultas1", "Consultas");
  N5 = Item(f, Consultas1, "N5", "CONTABLES");
  // Disabled items act as section headings inside Consultas; PRESUPUESTO2 below does the same.
  N5->Enabled = false;
  Saldo1 = Item(f, Consultas1, "Saldo1", "Auxiliares", clic(&M::Saldo1Click));
  Movimiento1 = Item(f, Consultas1, "Movimiento1", "Movimiento", clic(&M::Movimiento1Click));
  Kardex1 = Item(f, Consultas1, "Kardex1", "Kardex", clic(&M::Kardex1Click));
  Terceros1 = Item(f, Consultas1, "Terceros1", "Terceros");
  UnaCuenta1 = Item(f, Terceros1, "UnaCuenta1", "Terceros  una Cuenta", clic(&M::UnaCuenta1Click));
  Todas1 = Item(f, Terceros1, "Todas1", "Saldos de todos los terceros en una  Cuenta", clic(&M::Todas1Click));
  MovimientoGeneral1 = Item(f, Terceros1, "MovimientoGeneral1", "Movimiento general de un tercero",
                            clic(&M::MovimientoGeneral1Click));
  CentrosdeCosto1 = Item(f, Consultas1, "CentrosdeCosto1", "Centros de Costo", clic(&M::CentrosdeCosto1Click));
  Comprobantes = Item(f, Consultas1, "Comprobantes", "Documentos", clic(&M::ComprobantesClick));
  Documentos2 = Item(f, Consultas1, "Documentos2", "Soportes", clic(&M::Documentos2Click));
  N2 = Item(f, Consultas1, "N2", "-");
  PRESUPUESTO2 = Item(f, Consultas1, "PRESUPUESTO2", "PRESUPUESTALES");
  PRESUPUESTO2->Enabled = false;
  Informesdepresupuesto1 = Item(f, Consultas1, "Informesdepresupuesto1", "Movimiento rubros",
                                clic(&M::Informesdepresupuesto1Click));
  Saldorubros1 = Item(f, Consultas1, "Saldorubros1", "Saldo rubros", clic(&M::Saldorubros1Click));

  Informes1 = Item(f, raiz, "Informes1", "Informes");
  BalancedePrueba1 = Item(f, Informes1, "BalancedePrueba1", "Con acumulación en cuentas",
                          clic(&M::BalancedePrueba1Click));
  MayoryBalance1 = Item(f, Informes1, "MayoryBalance1", "Mayor y Balance", clic(&M::MayoryBalance1Click));
  CajaDiario1 = Item(f, Informes1, "CajaDiario1", "Caja Diario", clic(&M::CajaDiario1Click));
  PyG1 = Item(f, Informes1, "PyG1", "P y G", clic(&M::PyG1Click));
  BalanceGeneral1 = Item(f, Informes1, "BalanceGeneral1", "Balance General", clic(&M::BalanceGeneral1Click));
  Libroauxiliar1 = Item(f, Informes1, "Libroauxiliar1", "Libro auxiliar", clic(&M::Libroauxiliar1Click));
  Presupuestoportrimeste1 = Item(f, Informes1, "Presupuestoportrimeste1", "Presupuesto por trimestre",
                                 clic(&M::Presupuestoportrimeste1Click));
  Presupuestoenconstruccin1 = Item(f, Informes1, "Presupuestoenconstruccin1", "Presupuesto mas completo",
                                   clic(&M::Presupuestoenconstruccin1Click));
  Resumenpresupuestal1 = Item(f, Informes1, "Resumenpresupuestal1", "Resumen presupuestal",
                              clic(&M::Resumenpresupuestal1Click));
  Exgena1 = Item(f, Informes1, "Exgena1", "Exógena", clic(&M::Exgena1Click));

  Datos1 = Item(f, raiz, "Datos1", "Datos");
  Plan1 = Item(f, Datos1, "Plan1", "Plan", clic(&M::Plan1Click));
  Documentos3 = Item(f, Datos1, "Documentos3", "Comprobantes", clic(&M::Documentos3Click));
  Soporte1 = Item(f, Datos1, "Soporte1", "Soportes", clic(&M::Soporte1Click));
  Terceros2 = Item(f, Datos1, "Terceros2", "Terceros", clic(&M::Terceros2Click));
  CentrodeCostos1 = Item(f, Datos1, "CentrodeCostos1", "Centro de Costos", clic(&M::CentrodeCostos1Click));
  PlanPresupuesto1 = Item(f, Datos1, "PlanPresupuesto1", "Rubros presupuestales",
                          clic(&M::PlanPresupuesto1Click));
  Artculos1 = Item(f, Datos1, "Artculos1", "Artículos", clic(&M::Artculos1Click));

  Herramientas1 = Item(f, raiz, "Herramientas1", "Herramientas");
  RepararInformacin1 = Item(f, Herramientas1, "RepararInformacin1", "Reparar Información",
                            clic(&M::RepararInformacin1Click));
  Cambiomasivodeunacuenta1 =
      Item(f, Herramientas1, "Cambiomasivodeunacuenta1", "Cambio masivo de una cuenta en el movimiento",
           clic(&M::Cambiomasivodeunacuenta1Click), "Cambio en el movimiento contable una cuenta por otra");
  Buscarregistro1 = Item(f, Herramientas1, "Buscarregistro1", "Buscar un asiento contable",
                         clic(&M::Buscarregistro1Click), "Buscar un renglón en los asientos digitados");
  Buscarenlainformacinpresupuestal1 =
      Item(f, Herramientas1, "Buscarenlainformacinpresupuestal1", "Buscar en la información presupuestal",
           clic(&M::Buscarenlainformacinpresupuestal1Click));
  N3 = Item(f, Herramientas1, "N3", "-");
  adicionarUsuarios = Item(f, Herramientas1, "adicionarUsuarios", "Adicionar usuarios",
                           clic(&M::adicionarUsuariosClick));
  ModificarUsuarios1 = Item(f, Herramientas1, "ModificarUsuarios1", "Modificar Usuarios",
                            clic(&M::ModificarUsuarios1Click));
  BorrarUsuarios1 =
      Item(f, Herramientas1, "BorrarUsuarios1", "Borrar Usuarios", clic(&M::BorrarUsuarios1Click));
  N4 = Item(f, Herramientas1, "N4", "-");
  Autordeunasiento1 = Item(f, Herramientas1, "Autordeunasiento1", "Autor de un asiento");
  Entradadeusuarios1 = Item(f, Herramientas1, "Entradadeusuarios1", "Entrada de usuarios");
  N6 = Item(f, Herramientas1, "N6", "-");
  Presupuesto1 = Item(f, Herramientas1, "Presupuesto1", "Auditoría Presupuesto", clic(&M::Presupuesto1Click),
                      "Cheque la consistencia del movimiento presupuestal");

  Configuracin1 = Item(f, raiz, "Configuracin1", "Configuración");
  Contraseas1 = Item(f, Configuracin1, "Contraseas1", "Opciones", clic(&M::Contraseas1Click));
  Asientosprogramados1 = Item(f, Configuracin1, "Asientosprogramados1", "Asientos programados",
                              clic(&M::Asientosprogramados1Click));
  CuentasEspeciales1 = Item(f, Configuracin1, "CuentasEspeciales1", "Cuentas Especiales",
                            clic(&M::CuentasEspeciales1Click));

  Ayuda1 = Item(f, raiz, "Ayuda1", "Ayuda");
  Indice1 = Item(f, Ayuda1, "Indice1", "Indice", clic(&M::Indice1Click));
  Acercade1 = Item(f, Ayuda1, "Acercade1", "Acerca de..", clic(&M::Acercade1Click));

  // Botones de la barra, de izquierda a derecha.
  struct Boton {
    TSpeedButton** boton;
    const char* nombre;
    const char* texto;
    const char* sugerencia;
    void (M::*clic)(TObject*);
    const char* dibujo;
  };
  // The order of this table is the left-to-right order on the panel.
  const Boton botones[] = {
      {&SpeedButton4, "SpeedButton4", "As", "Asiento contable manual", &M::SpeedButton4Click, "btn_asiento.bmp"},
      {&SpeedButton6, "SpeedButton6", "Te", "Terceros", &M::SpeedButton6Click, "btn_terceros.bmp"},
      {&SpeedButton1, "SpeedButton1", "Bu", "Buscar en asientos contables", &M::SpeedButton1Click,
       "btn_buscar.bmp"},
      {&SpeedButton2, "SpeedButton2", "CD", "Explorar certificados de disponibilidad",
       &M::SpeedButton2Click, "btn_certificados.bmp"},
      {&SpeedButton5, "SpeedButton5", "Sa", "Salir", &M::SpeedButton5Click, "btn_salir.bmp"},
  };
  // Los dibujos vienen en la carpeta "images" del programa; sin ellos, un texto corto.
  AnsiString imagenes = GetExeDir() + "/images/";
  int left = 2;
  for (const Boton& b : botones) {
    auto* sb = Make<TSpeedButton>(Form->Panel1, b.nombre);
    // A missing image file falls back to the short caption, so the toolbar still works without the
    // images folder.
    if (FileExists(imagenes + b.dibujo))
      sb->Glyph->LoadFromFile(imagenes + b.dibujo);
    else
      sb->Caption = b.texto;
    sb->Hint = b.sugerencia;
    sb->ShowHint = true;
    sb->Flat = true;
    // Buttons are 25 by 25 and start 26 apart from left 2, which puts the five entries at x = 2,
    // 28, 54, 80 and 106.
    sb->SetBounds(left, 1, 25, 25);
    sb->OnClick = clic(b.clic);
    *b.boton = sb;
    left += 26;
  }

  // Hints are turned on for the form so the button hints set above are shown.
  Form->ShowHint = true;
  // KeyPreview lets the form see keys before the focused control, so F1 reaches FormKeyDown from
  // anywhere in the window.
  Form->KeyPreview = true;
  Form->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

// ---- Contabilidad ----------------------------------------------------------------------

void TMenuPrincipal::ActualizarContabilidad() {
  // Upload is offered only for a non-empty local path, and backup only when the open books are on
  // the server.
  bool servidor = tv::db::IsServerLocation(PathCont.str());
  Subiralservidor1->Enabled = !PathCont.IsEmpty() && !servidor;
  Copiadeseguridad1->Enabled = servidor;
}

void TMenuPrincipal::Abrir1Click(TObject*) {
  Abrir(FrmCambiarContabilidad, Form);
  // The accounting just opened may be local or on the server, so the upload and backup items are
  // recalculated.
  ActualizarContabilidad();
  // "data.ini" sigue a la contabilidad abierta cuando la instalación lo guarda en ella.
  if (!Form->archivoIni.IsEmpty()) Form->archivoIni = ArchivoIniSesion();
  // El estado muestra la contabilidad abierta en cuanto la ventana se vuelve a pintar.
  Form->FormPaint(Form);
  Form->Invalidate();
}

void TMenuPrincipal::Borrar1Click(TObject*) { Abrir(FrmBorrarContabilida, Form); }

void TMenuPrincipal::Subiralservidor1Click(TObject*) {
  // Server books are never uploaded; ActualizarContabilidad also disables the item for them.
  if (tv::db::IsServerLocation(PathCont.str())) return;
  bool marcada = false;
  AperturaProtegida([&] {
    FrmSubirServidor = new TFrmSubirServidor(Form);
    std::unique_ptr<TFrmSubirServidor> f(FrmSubirServidor);
    // The dialog receives the open path, the accounting name and the year before it is shown.
    f->Preparar(PathCont, NContabilidad, anioGlobal);
    f->ShowModal();
    // Read before the form is destroyed; it stays false if the dialog threw.
    marcada = f->Marcada;
  });
  // The unique_ptr has already deleted the form, so the global is cleared here.
  FrmSubirServidor = nullptr;
  if (!marcada) return;
  // Los libros de la carpeta quedaron marcados: se vuelven a abrir, ya solo para consultar.
  tv::db::ReleaseDatabase(PathCont);
  // The released books are opened again through DM, so the data module works on the marked copy.
  DM->InitTablas(PathCont);
  Form->FormPaint(Form);
  Form->Invalidate();
}

void TMenuPrincipal::Copiadeseguridad1Click(TObject*) {
  AperturaProtegida([this] { CopiaDeSeguridadDelServidor(Form); });
}
void TMenuPrincipal::Salir1Click(TObject*) { Form->Close(); }

// ---- Mov. contable ---------------------------------------------------------------------

void TMenuPrincipal::Documentos1Click(TObject*) { Abrir(FrmPreAsientos, Form); }
void TMenuPrincipal::Asientosautomticos1Click(TObject*) {
  // Opens the same form as Comprobantedepago1Click; only the filtered flag set before showing
  // differs, false here and true there.
  AperturaProtegida([this] { Abrir<TFrmAsientoProgramado>(FrmAsientoProgramado, Form, [](auto* f) { f->filtered = false; }); });
}
void TMenuPrincipal::VerImprimir1Click(TObject*) { Abrir(FrmVerImp, Form); }
void TMenuPrincipal::Renumerar1Click(TObject*) { Abrir(FrmRenumerar, Form); }
void TMenuPrincipal::Renombrar1Click(TObject*) { Abrir(FrmRenombrar, Form); }
void TMenuPrincipal::Asiento1Click(TObject*) {
  // Requires the delete permission; a refusal shows its own message and opens nothing.
  if (PuertaBorrar()) Abrir(FrmBorrarAsiento, Form);
}
void TMenuPrincipal::CierreAoi1Click(TObject*) {
  Abrir(FrmCierreAnio, Form);
  ActualizarContabilidad();
  // El cierre deja abierto el año nuevo: "data.ini" y el estado lo siguen.
  if (!Form->archivoIni.IsEmpty()) Form->archivoIni = ArchivoIniSesion();
  Form->FormPaint(Form);
  Form->Invalidate();
}

// ---- Presupuesto -----------------------------------------------------------------------

void TMenuPrincipal::AdicioReduccin1Click(TObject*) {
  // Budget forms open through AperturaProtegida, so an error raised while building or showing them
  // becomes a message and the handler ends normally.
  AperturaProtegida([this] { Abrir(frmAsientosPptal, Form); });
}
void TMenuPrincipal::Certificadodisponibilidad1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmCertDisp, Form); });
}
void TMenuPrincipal::Registropresupuestal1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmRegPptal, Form); });
}
void TMenuPrincipal::Ordenesdeservicio1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmOrdenServicios, Form); });
}
void TMenuPrincipal::Ordensuministro1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmOrdenSuministro, Form); });
}
void TMenuPrincipal::Ordendepago1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmOrdenPago, Form); });
}
void TMenuPrincipal::Comprobantedepago1Click(TObject*) {
  AperturaProtegida([this] { Abrir<TFrmAsientoProgramado>(FrmAsientoProgramado, Form, [](auto* f) { f->filtered = true; }); });
}
void TMenuPrincipal::Reintegros1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmReintegros, Form); });
}

// ---- Exploradores ----------------------------------------------------------------------

void TMenuPrincipal::Certificadosdedisponibilidad1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmExpCertDisp, Form); });
}
void TMenuPrincipal::Registrospresupuestales1Click(TObject*) {
  AperturaProtegida([this] {
    Abrir<TfrmExplRegPptal>(frmExplRegPptal, Form, [](auto* f) {
      // Starts the explorer unfiltered with setIcd(0); rdenesdepago1Click does the same for
      // payment orders with setIrp(0).
      f->filtrado = false;
      f->setIcd(0);
    });
  });
}
void TMenuPrincipal::rdenesdepago1Click(TObject*) {
  AperturaProtegida([this] {
    Abrir<TfrmExplOrdPago>(frmExplOrdPago, Form, [](auto* f) {
      f->filtrado = false;
      f->setIrp(0);
    });
  });
}
void TMenuPrincipal::Ordenesdeservicio2Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmExplOrdenServ, Form); });
}
void TMenuPrincipal::rdenesdesuministro1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmExplOrdSum, Form); });
}

// ---- Consultas -------------------------------------------------------------------------

void TMenuPrincipal::Saldo1Click(TObject*) { Abrir(FrmAuxiliares, Form); }
// Accounting queries open through Abrir directly, so their exceptions are not caught in this file.
void TMenuPrincipal::Movimiento1Click(TObject*) { Abrir(FrmMovimientos, Form); }
void TMenuPrincipal::Kardex1Click(TObject*) { Abrir(FrmKardex, Form); }
void TMenuPrincipal::UnaCuenta1Click(TObject*) { Abrir(FrmTercUnaCta, Form); }
void TMenuPrincipal::Todas1Click(TObject*) { Abrir(FrmTercMovUnaCta, Form); }
void TMenuPrincipal::MovimientoGeneral1Click(TObject*) { Abrir(FrmTercTodasCtas, Form); }
void TMenuPrincipal::CentrosdeCosto1Click(TObject*) { Abrir(FrmCentroCostos, Form); }
void TMenuPrincipal::ComprobantesClick(TObject*) { Abrir(FrmInfComp, Form); }
void TMenuPrincipal::Documentos2Click(TObject*) { Abrir(FrmInfSop, Form); }
void TMenuPrincipal::Informesdepresupuesto1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmAuxiliaresPpto, Form); });
}
void TMenuPrincipal::Saldorubros1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmSaldosRubros, Form); });
}

// ---- Informes --------------------------------------------------------------------------

void TMenuPrincipal::BalancedePrueba1Click(TObject*) {
  // The three balance entries share TFrmBalances and differ only in Caption and Llamado; Caja
  // Diario also makes RGComprobante visible.
  Abrir<TFrmBalances>(FrmBalances, Form, [](TFrmBalances* f) {
    f->Caption = "Con acumulación en cuentas";
    f->Llamado = 2;
  });
}
void TMenuPrincipal::MayoryBalance1Click(TObject*) {
  Abrir<TFrmBalances>(FrmBalances, Form, [](TFrmBalances* f) {
    f->Caption = "Mayor y Balance";
    f->Llamado = 5;
  });
}
void TMenuPrincipal::CajaDiario1Click(TObject*) {
  Abrir<TFrmBalances>(FrmBalances, Form, [](TFrmBalances* f) {
    f->Caption = "Caja Diario";
    f->Llamado = 4;
    f->RGComprobante->Visible = true;
  });
}
// P y G and Balance General open FrmDatosInforme the same way, with no setup.
void TMenuPrincipal::PyG1Click(TObject*) { Abrir(FrmDatosInforme, Form); }
void TMenuPrincipal::BalanceGeneral1Click(TObject*) { Abrir(FrmDatosInforme, Form); }
void TMenuPrincipal::Libroauxiliar1Click(TObject*) { Abrir(frmLibroAuxiliar, Form); }
void TMenuPrincipal::Presupuestoportrimeste1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmInfPptoTri, Form); });
}
void TMenuPrincipal::Presupuestoenconstruccin1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmInfPpto, Form); });
}
void TMenuPrincipal::Resumenpresupuestal1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmInformePptal, Form); });
}
void TMenuPrincipal::Exgena1Click(TObject*) { Abrir(frmExogena, Form); }

// ---- Datos -----------------------------------------------------------------------------

void TMenuPrincipal::Plan1Click(TObject*) {
  // Chart, documents, supports and cost centres require an administrator; Terceros2Click does not.
  if (PuertaAdministrador(false)) Abrir(FrmPlan, Form);
}
void TMenuPrincipal::Documentos3Click(TObject*) {
  if (PuertaAdministrador(false))
    Abrir<TFrmTablas>(FrmTablas, Form, [](TFrmTablas* f) { f->Tabla = Documentos; });
}
void TMenuPrincipal::Soporte1Click(TObject*) {
  if (PuertaAdministrador(false))
    Abrir<TFrmTablas>(FrmTablas, Form, [](TFrmTablas* f) { f->Tabla = Soportes; });
}
void TMenuPrincipal::Terceros2Click(TObject*) {
  // Third parties are open to every user, and the SpeedButton6 toolbar button leads here too.
  Abrir<TFrmTablas>(FrmTablas, Form, [](TFrmTablas* f) { f->Tabla = Terceros; });
}
void TMenuPrincipal::CentrodeCostos1Click(TObject*) {
  if (PuertaAdministrador(false))
    Abrir<TFrmTablas>(FrmTablas, Form, [](TFrmTablas* f) { f->Tabla = CentCost; });
}
void TMenuPrincipal::PlanPresupuesto1Click(TObject*) {
  // The gate runs outside AperturaProtegida; only opening the form is protected.
  if (PuertaAdministrador(false)) AperturaProtegida([this] { Abrir(frmPlanPpto, Form); });
}
void TMenuPrincipal::Artculos1Click(TObject*) { AperturaProtegida([this] { Abrir(frmArticulos, Form); }); }

// ---- Herramientas ----------------------------------------------------------------------

void TMenuPrincipal::RepararInformacin1Click(TObject*) {
  RepararYReabrir(Form, PathCont, false);
}

void TMenuPrincipal::Cambiomasivodeunacuenta1Click(TObject*) { Abrir(frmCambioMasivoCta, Form); }
void TMenuPrincipal::Buscarregistro1Click(TObject*) { Abrir(frmBuscar, Form); }
void TMenuPrincipal::Buscarenlainformacinpresupuestal1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmBuscarPpto, Form); });
}

void TMenuPrincipal::adicionarUsuariosClick(TObject*) {
  // User management uses the other refusal text (true) and stops before anything is opened.
  if (!PuertaAdministrador(true)) return;
  AperturaProtegida([this] { Abrir(FrmAddPermisos, Form); });
}

void TMenuPrincipal::ModificarUsuarios1Click(TObject*) {
  if (!PuertaAdministrador(true)) return;
  AperturaProtegida([this] { Abrir(FrmModiPermisos, Form); });
}

void TMenuPrincipal::BorrarUsuarios1Click(TObject*) {
  if (!PuertaAdministrador(true)) return;
  AperturaProtegida([this] { Abrir(FrmBorrarPermiso, Form); });
}

void TMenuPrincipal::Presupuesto1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmAudPpto, Form); });
}

// ---- Configuración ---------------------------------------------------------------------

void TMenuPrincipal::Contraseas1Click(TObject*) {
  // Options require an administrator, and the form opens without AperturaProtegida.
  if (PuertaAdministrador(false)) Abrir(frmConfigContab, Form);
}
void TMenuPrincipal::Asientosprogramados1Click(TObject*) {
  AperturaProtegida([this] { Abrir(frmConfAsientosProg, Form); });
}
void TMenuPrincipal::CuentasEspeciales1Click(TObject*) { Abrir(FrmCuentasEsp, Form); }

// ---- Ayuda -----------------------------------------------------------------------------

void TMenuPrincipal::Indice1Click(TObject*) { AbrirAyuda(""); }

void TMenuPrincipal::Acercade1Click(TObject*) {
  // Reuses the splash form with a duration of 5000, against 1500 at start-up in TFrmMain.
  Abrir<TFrmPresentacion>(FrmPresentacion, Form, [](TFrmPresentacion* p) { p->Duracion = 5000; });
}

// ---- botones ---------------------------------------------------------------------------

void TMenuPrincipal::SpeedButton4Click(TObject* s) { Documentos1Click(s); }
// Buttons call the menu handlers, so their gates and setup are the same as the menu's.
void TMenuPrincipal::SpeedButton6Click(TObject* s) { Terceros2Click(s); }
void TMenuPrincipal::SpeedButton1Click(TObject* s) { Buscarregistro1Click(s); }
void TMenuPrincipal::SpeedButton2Click(TObject* s) { Certificadosdedisponibilidad1Click(s); }
void TMenuPrincipal::SpeedButton5Click(TObject* s) { Salir1Click(s); }

void TMenuPrincipal::FormKeyDown(TObject*, Word& Key, TShiftState) {
  // F1 opens the introduction page, while Indice1Click opens index.html.
  if (Key == VK_F1) AbrirAyuda("introduccion.html");
}
