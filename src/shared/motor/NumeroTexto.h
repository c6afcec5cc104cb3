#pragma once
// El número de documento que sigue a otro escrito como texto.
#include <string>

namespace tv::motor {

// Conserva el prefijo de letras y los ceros a la izquierda ("CE0099" → "CE0100", "999" →
// "1000"); "" cuando lo que sigue al prefijo no son solo dígitos.
std::string NumeroSiguienteTexto(const std::string& numero);

}  // namespace tv::motor
