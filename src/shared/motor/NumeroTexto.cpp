#include "shared/motor/NumeroTexto.h"

namespace tv::motor {

namespace {
bool EsLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

std::string NumeroSiguienteTexto(const std::string& texto) {
  size_t i = 0;
  while (i < texto.size() && EsLetraAscii(texto[i])) ++i;
  std::string prefijo = texto.substr(0, i);
  std::string digitos = texto.substr(i);
  if (digitos.empty()) return "";
  // Solo dígitos: un signo o un blanco no forman número ("X-5" no propone nada).
  for (char c : digitos)
    if (c < '0' || c > '9') return "";
  // Suma decimal sobre el texto: conserva los ceros y no se desborda con números largos.
  int k = static_cast<int>(digitos.size()) - 1;
  while (k >= 0 && digitos[k] == '9') digitos[k--] = '0';
  if (k >= 0)
    ++digitos[k];
  else
    digitos.insert(digitos.begin(), '1');
  return prefijo + digitos;
}

}  // namespace tv::motor
