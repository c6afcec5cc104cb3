#pragma once
// Montos en los campos de los documentos presupuestales. Un monto se ve como todo monto, agrupado
// con los separadores del usuario y con dos decimales, mientras no se escribe en él; al entrar se
// escribe sin agrupar. Nunca lleva máscara de cifras: una máscara corta lo cortaba (30.000.000
// con la de tres cifras se veía "300") y un campo vacío mostraba sus puntos.
class TMaskEdit;
class AnsiString;

// Escribe el monto desde el programa, como se ve todo monto.
void MostrarMonto(TMaskEdit* aCampo, const AnsiString& aTexto);
// Deja el monto que el campo tiene con sus dos decimales (sin agrupar) y lo muestra agrupado
// fuera del campo; un texto que no es monto queda como está.
void EnmascararMonto(TMaskEdit* aCampo);
