#pragma once
#include <functional>

#include "platform/core/AnsiString.h"

class Exception;

// La falla de una grabación, dicha como fue: lo que la ventana vuelve a leer (`releer`) se lee
// sin que otra falla (el servidor aún ausente) tape la de la grabación ni cierre la ventana, y lo
// escrito sigue en ella. `noSeGrabo`, la frase de la ventana para una grabación que no se hizo,
// nunca acompaña a una cuyo resultado no se sabe o que ya estaba guardada.
void MostrarFallaAlGrabar(const Exception& e, const std::function<void()>& releer, const AnsiString& noSeGrabo = "");
