#pragma once
// "Contabilidad en un servidor": prueba un servidor PostgreSQL, lista las contabilidades de su
// base de datos y agrega la escogida a la lista de contabilidades (contabs de la carpeta del
// programa). La clave queda solo en el archivo de claves de los ajustes del usuario.
#include <vector>

#include "app/Servidores.h"
#include "platform/forms/Forms.h"

class TLabel;
class TEdit;
class TBitBtn;
class TStringGrid;

class TFrmServidor : public TForm {
 public:
  explicit TFrmServidor(TComponent* Owner);
  AnsiString ClassName() const override { return "TFrmServidor"; }

  // La fila agregada (o que ya estaba) cuando el diálogo cierra con mrOk.
  AnsiString Ubicacion;
  int Anio = 0;

  TLabel* LblServidor;
  TEdit* EdServidor;
  TLabel* LblPuerto;
  TEdit* EdPuerto;
  TLabel* LblBaseDatos;
  TEdit* EdBaseDatos;
  TLabel* LblUsuario;
  TEdit* EdUsuario;
  TLabel* LblClave;
  TEdit* EdClave;
  TBitBtn* BtnProbar;
  TLabel* LblLibros;
  TStringGrid* GrdLibros;
  TLabel* LblNombre;
  TEdit* EdNombre;
  TLabel* LblAnio;
  TEdit* EdAnio;
  TBitBtn* BtnAgregar;
  TBitBtn* BtnCerrar;

  // Llena servidor, puerto, base de datos y usuario con los de una ubicación del servidor.
  void Proponer(const AnsiString& ubicacion);

  void BtnProbarClick(TObject* Sender);
  void GrdLibrosSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void BtnAgregarClick(TObject* Sender);

 private:
  std::vector<LibrosEnServidor> libros_;  // los de la última prueba, en el orden de la rejilla
  int escogida_ = -1;
};

extern TFrmServidor* FrmServidor;

// Abre el diálogo; verdadero cuando agregó una contabilidad (o la encontró ya en la lista):
// ubicación y año de esa fila quedan en `ubicacion` y `anio`.
bool AgregarContabilidadDelServidor(TComponent* Owner, AnsiString& ubicacion, int& anio);
