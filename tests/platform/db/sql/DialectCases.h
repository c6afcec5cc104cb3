/*
 * Holds the seed schema and the statement cases that the dialect tests run against it. kSchema
 * creates and fills a set of small tables. SelectCases pairs read statements with the rows they
 * must return. ChangeCases pairs writing statements with the count they must report and a
 * follow-up query whose rows show their effect. The Dialect fixture in DialectRowsTest.cpp splits
 * kSchema on ";\n" and executes each piece before any case runs. Each change case runs inside its
 * own transaction, so every case is written against the untouched seed.
 */
#pragma once
// The dialect table's statements with the rows they give on a small seeded folder: run
// through the engine on SQLite, and translated for the server on a scratch schema.
#include <string>
#include <vector>

namespace dialect {

// Every statement here ends in ";" plus a newline because the fixture splits on exactly that pair;
// a literal holding ";\n" would be cut in two. The rows are small enough to trace by hand. For
// example, MVT rows on account '1105' carry debits 100, 50 and 70 dated in 2024, plus 10 dated
// 2023-12-31. The yearly grouped case therefore expects 220, and the earlier-date case expects 10.
inline const char* const kSchema = R"SQL(
CREATE TABLE MVT (descdocu VARCHAR(3), numedocu VARCHAR(10), numecuen VARCHAR(18), cedulanit VARCHAR(18),
  debito NUMERIC, credito NUMERIC, fecha DATE, cantidad NUMERIC, detalle VARCHAR(60), centcost VARCHAR(6),
  rubro VARCHAR(18));
CREATE TABLE PL (numecuen VARCHAR(18), nombcuen VARCHAR(60), cantidad VARCHAR(1));
CREATE TABLE TC (cedulanit VARCHAR(18), nombre VARCHAR(60));
CREATE TABLE mvtMaestro (descdocu VARCHAR(3), numedocu VARCHAR(10), fecha DATE, valor NUMERIC,
  qitems INTEGER, op1 INTEGER, op2 INTEGER, tipoAsiento VARCHAR(1));
CREATE TABLE asientos (numecuen VARCHAR(18), descdocu VARCHAR(3), debito NUMERIC, credito NUMERIC);
CREATE TABLE baltempestados (numecuen VARCHAR(18), debito NUMERIC, credito NUMERIC, saldoDebito NUMERIC,
  saldoCredito NUMERIC, nuevoSaldo NUMERIC);
CREATE TABLE SaldosAntes (numecuen VARCHAR(18), debito NUMERIC, credito NUMERIC);
CREATE TABLE temp (fecha DATE, descdocu VARCHAR(3), numedocu VARCHAR(10), data VARCHAR(18), debito NUMERIC,
  credito NUMERIC);
CREATE TABLE mvtCertDisp (icd INTEGER, rubropptal VARCHAR(18), fechaExped DATE);
CREATE TABLE mvtRegPptal (irp INTEGER, icd INTEGER, itercero VARCHAR(18), valor NUMERIC);
CREATE TABLE mvtOrdenPago (iop INTEGER, irp INTEGER, valor NUMERIC, fechaExped DATE);
CREATE TABLE mvtOrdenServicio (iOrdenServicio INTEGER, irp INTEGER);
CREATE TABLE plPpto (tipoCuenta VARCHAR(1), icuenta VARCHAR(18), ncuenta VARCHAR(124));
CREATE TABLE certDispRubros (icd INTEGER, rubropptal VARCHAR(18), valor NUMERIC);

INSERT INTO MVT VALUES ('CE','1','1105','900',100,0,'2024-01-05',0,'Pago luz','ADM',NULL);
INSERT INTO MVT VALUES ('CE','1','2205','800',0,100,'2024-01-05',2,'PAGO LUZ',NULL,NULL);
INSERT INTO MVT VALUES ('CE','2','1105','900',50,0,'2024-02-01',0,NULL,NULL,NULL);
INSERT INTO MVT VALUES ('IN','1','4105',NULL,0,70,'2024-03-10',-1,'Ingreso',NULL,'1.1');
INSERT INTO MVT VALUES ('IN','1','1105',NULL,70,0,'2024-03-10',0,NULL,NULL,NULL);
INSERT INTO MVT VALUES ('CSI','1','1105',NULL,10,0,'2023-12-31',0,NULL,NULL,NULL);
INSERT INTO PL VALUES ('1','Activo','N'),('1105','Caja','S'),('2205','Proveedores','S'),('4105','Ingresos','S');
INSERT INTO TC VALUES ('900','Proveedor A'),('800','Proveedor B'),(NULL,'sin tercero');
INSERT INTO mvtMaestro VALUES ('CE','1','2024-01-05',100,2,NULL,NULL,'P'),('CE','2','2024-02-01',50,1,NULL,NULL,'P'),
  ('IN','1','2024-03-10',70,2,NULL,NULL,NULL),('CP','1','2024-03-11',100,0,NULL,2,'C');
INSERT INTO asientos VALUES ('1105','CE',10,0),(NULL,'CE',5,0),('2205',NULL,0,5),('4105','CE',0,0);
INSERT INTO baltempestados VALUES ('1',150,0,150,0,150),('11',0,0,0,0,0),('1105',150,0,150,0,0),
  ('4',0,70,0,70,-70),('4105',0,70,0,70,0);
INSERT INTO SaldosAntes VALUES ('1105',10,0),('1110',5,1),('2205',0,3);
INSERT INTO temp VALUES ('2024-01-05','CE','1','1105',100,0),('2024-01-05','CE','1','2205',0,100);
INSERT INTO mvtCertDisp VALUES (1,'2.1.1','2024-01-02'),(2,'2.1.2','2024-01-03');
INSERT INTO mvtRegPptal VALUES (1,1,'900',60),(2,1,'800',40),(3,9,NULL,5);
INSERT INTO mvtOrdenPago VALUES (1,1,60,'2024-01-10'),(2,2,40,'2024-02-10');
INSERT INTO mvtOrdenServicio VALUES (1,1),(2,7),(3,NULL);
INSERT INTO plPpto VALUES ('E','2.1.1','Sueldos'),('E','2.1.2','Honorarios'),('I','1.1','Ingresos-'),('E','2.1.1-','Otro-');
INSERT INTO certDispRubros VALUES (1,'2.1.1',60),(1,'2.1.2',40),(2,'2.1.2',20);
)SQL";

// One read statement and the rows it must give, compared by CheckRows in DialectRowsTest.cpp.
struct Case {
  // Several cases share a number when they exercise one form two ways; 0 marks a case with no
  // entry in the table.
  int row;  // number of the form in the dialect table
  // Spelled as the program writes it: double-quoted strings, mixed-case names, and dates as
  // 'mm/dd/yyyy' literals. In case 30, Fecha<'03/01/2024' keeps the 1105 debits 100, 50 and 10 but
  // drops the 70 of 2024-03-10, giving "160|0", so the literal is read month first.
  std::string sql;
  // Each row is its fields joined by '|', with a NULL field left empty and dates in ISO form. For
  // instance, "1105||80|0" is account 1105 with no cedulanit, summing the 70 and 10 debits.
  std::vector<std::string> expected;
  // When false, the actual and expected lists are both sorted before comparing, so only which rows
  // come back matters. When true, the order is checked as listed. For example, case 66 orders by
  // tipocuenta then icuenta, so the 'E' rows come before "1.1", whose type is 'I'.
  bool ordered = false;
};

// The vector is a function-local static, built on the first call and then returned by reference to
// every caller. A case added here is picked up by the Selects test without other changes.
inline const std::vector<Case>& SelectCases() {
  // The last case compares a number with cantidad, which is a text column in PL and a number in
  // MVT. "<> 1" keeps every PL row, since none holds '1'. "= 2" matches only the MVT row on 2205,
  // so the answer is "2205".
  static const std::vector<Case> cases = {
    {3, " select numecuen from pl where numecuen='1'", {"1"}},
    {12, "select * from mvtOrdenPago", {"1|1|60|2024-01-10", "2|2|40|2024-02-10"}},
    {13, "select * from mvtRegPptal where icd=1e+00", {"1|1|900|60", "2|1|800|40"}},
    {16, "select nombcuen from pl where numecuen='1105' and cantidad='S' ", {"Caja"}},
    {19, "select credito from baltempestados where numecuen=\"4\" ", {"70"}},
    {20, "select numecuen from pl where cantidad='S'", {"1105", "2205", "4105"}},
    {21, "select numedocu from mvt where debito =70 or credito=70", {"1", "1"}},
    {22, "select valor from mvtOrdenPago where iop='1' or iop='2'", {"60", "40"}},
    {30, "select Sum(Debito) as sumDeb, sum(Credito) as sumCre from mvt where NumeCuen like'1105%' and "
         "Fecha<'03/01/2024'", {"160|0"}},
    {31, "select Sum(Debito) as Debito, Sum(Credito) as Credito   from SaldosAntes where numecuen  like '11%' ",
     {"15|1"}},
    {32, "select Sum(saldoDebito)as saldoDebito,Sum(saldoCredito) as saldoCredito from balTempEstados where "
         "numecuen  like '_'", {"150|70"}},
    {33, "select sum(Debito) as debito from baltempestados                  where numecuen>=\"2\" and "
         "numecuen like \"_\"", {"0"}},
    {37, "select icuenta from plppto where icuenta like '2.1%-'", {"2.1.1-"}},
    {37, "select icuenta from plppto where icuenta like '%-'", {"2.1.1-"}},
    {49, "select sum(Credito) as sc, sum(debito) as sd from mvt where numecuen like '4%'", {"70|0"}},
    {50, "select sum(MVTMTRO.valor) as pagado from mvtOrdenPago as OP left join mvtmaestro as MVTMTRO on "
         "OP.iop=MVTMTRO.op2", {"100"}},
    {51, "select Sum(Debito-Credito) as SA from mvt where CedulaNIT=\"900\" and NumeCuen= \"1105\" and "
         "Fecha<\"02/01/2024\"", {"100"}},
    {52, "select sum(Credito)-Sum(debito) as cuatro from mvt where         numecuen like \"4%\" and fecha "
         ">=\"01/01/2024\" and fecha<=\"12/31/2024\"", {"70"}},
    {53, "select Fecha, Cantidad as Cant, CedulaNit,descDocu as doc,numeDocu as NumDoc, debito, "
         "credito,detalle from mvt where NumeCuen like '%' and (cantidad<0 or cantidad>0) and "
         "Fecha>=\"01/01/2024\" and Fecha<=\"12/31/2024\" order by fecha",
     {"2024-01-05|2|800|CE|1|0|100|PAGO LUZ", "2024-03-10|-1||IN|1|0|70|Ingreso"}, true},
    {54, "select 'E' as tipoCuenta,'0' as Ingreso, 0 as Aprobado, icd from mvtCertDisp where icd=1",
     {"E|0|0|1"}},
    {56, "select numedocu from mvtmaestro where descdocu='CE' and cast(numedocu as numeric(13))>=2", {"2"}},
    {58, "select numecuen, sum(debito) as Debito, sum(credito) as Credito  from mvt where fecha "
         "<'01/01/2024' group by Numecuen", {"1105|10|0"}},
    {58, "select numecuen, sum(debito) as Debito, sum(credito) as Credito  from mvt where  fecha "
         ">='01/01/2024' and fecha<='12/31/2024' group by Numecuen",
     {"1105|220|0", "2205|0|100", "4105|0|70"}, true},
    {59, "select numecuen,cedulanit,sum(debito) as debito,sum(credito) as credito from mvt where "
         "numecuen>='1' and numecuen<'4' group by numecuen,cedulanit ",
     {"1105||80|0", "1105|900|150|0", "2205|800|0|100"}, true},
    {61, "select descdocu, numedocu, sum(temp.debito) as debito, sum(temp.credito) as credito         "
         "from temp group by descdocu, numedocu ", {"CE|1|100|100"}},
    {62, "select Fecha, numecuen,DescDocu, NumeDocu, Debito, Credito from mvt where CedulaNIT=\"900\" "
         "and Fecha>=\"01/01/2024\" and Fecha<=\"12/31/2024\" group by Fecha, Numecuen,DescDocu,NumeDocu, "
         "Debito, Credito",
     {"2024-01-05|1105|CE|1|100|0", "2024-02-01|1105|CE|2|50|0"}, true},
    {65, "select distinct rubropptal,ncuenta from certDispRubros  as a join plppto as b on "
         "a.rubropptal=b.icuenta ", {"2.1.1|Sueldos", "2.1.2|Honorarios"}},
    {66, "select iop from mvtOrdenPago order by iop desc", {"2", "1"}, true},
    {66, "select icuenta from plppto order by tipocuenta, icuenta", {"2.1.1", "2.1.1-", "2.1.2", "1.1"}, true},
    {67, "select descdocu, numedocu from mvtMaestro where Descdocu=\"CE\" and Fecha>=\"01/01/2024\" and "
         "Fecha<=\"12/31/2024\" and DescDocu is not null order by descDocu, numeDocu",
     {"CE|1", "CE|2"}, true},
    {70, "select fecha, temp.descdocu, temp.numedocu, temp.data, pl.nombcuen,         sum(temp.debito) as "
         "debito, sum(temp.credito) as credito         from temp,pl where temp.data=pl.numecuen group by "
         "fecha, descdocu,         numedocu, data, nombcuen",
     {"2024-01-05|CE|1|1105|Caja|100|0", "2024-01-05|CE|1|2205|Proveedores|0|100"}, true},
    {72, "select a.numecuen, b.tipoAsiento from mvt a left join mvtMaestro as b  on b.descdocu=a.descdocu "
         "and a.numedocu=b.numedocu where b.descdocu='CE' and numedocu='2' and b.tipoAsiento='P'",
     {"1105|P"}},
    {74, "select rubropptal,ncuenta,valor from certDispRubros as a join plppto as b on "
         "b.icuenta=a.rubroPptal and b.tipocuenta='E' where a.icd=1",
     {"2.1.1|Sueldos|60", "2.1.2|Honorarios|40"}},
    {78, "select m.descdocu,m.numedocu,m.cedulanit,t.nombre,m.numecuen,p.nombCuen from mvt as m left join "
         "pl as p on m.numecuen=p.numecuen left join tc as t on m.cedulanit=t.cedulanit where "
         "m.NumeCuen>='2' and m.NumeCuen<='4999' and m.Fecha>='01/01/2024' and m.Fecha<='12/31/2024' "
         "order by m.NumeCuen",
     {"CE|1|800|Proveedor B|2205|Proveedores", "IN|1|||4105|Ingresos"}, true},
    {79, "select CDP.icd, RP.irp, TC.nombre, OP.iop from mvtcertdisp as CDP left join mvtregpptal as RP on "
         "CDP.icd=RP.icd left join tc as TC on RP.itercero=TC.cedulanit left join mvtOrdenPago as OP on "
         "RP.irp=OP.irp where fechaExped>='01/01/2024' and CDP.rubroPptal='2.1.1'",
     {"1|1|Proveedor A|1", "1|2|Proveedor B|2"}},
    // one column name, a text in one table and a number in the other: a number compared with
    // each is compared as each one's kind
    {0, "select numecuen from pl where cantidad <> 1 and numecuen in (select numecuen from mvt where cantidad = 2)",
     {"2205"}},
  };
  return cases;
}

// One or more writing statements plus a check that shows what they did, run by
// StatementsThatChangeData.
struct Change {
  int row;
  // Run in the listed order on one connection and transaction. Only the last statement's count is
  // compared, so in case 100 the pl update's single row is not checked, while the mvt update's 4
  // rows are.
  std::vector<std::string> sql;
  int affected;  // RowsAffected of the last statement
  // A read statement run after the writes. Only its first column is read: text as it is, and any
  // other kind as a number.
  std::string check;
  // Numbers are formatted with "%g", so a count reads "3" and 7.5 stays "7.5". Both lists are
  // sorted before comparing, so the order here does not matter.
  std::vector<std::string> expected;
};

// Built once and returned by reference, like SelectCases. Each case assumes the seed as written
// because the test rolls back after every case. That is why the two row-89 cases can each delete
// from the original tables.
inline const std::vector<Change>& ChangeCases() {
  // The counts follow from the seed. In the first row-25 case, three MVT rows already have a NULL
  // detalle, and setting the 'Ingreso' detail to '' makes four, so an empty string is stored as
  // NULL. The insert with cedulanit "" likewise brings TC's NULL count from one to two. In case
  // 34, "not like '____'" deletes '1', '11' and '4', leaving the two four-character accounts.
  static const std::vector<Change> cases = {
    {3, {" delete from asientos where numecuen is null"}, 1, "select count(*) from asientos", {"3"}},
    {84, {"delete  from asientos where numecuen is null or descdocu is null"}, 2,
     "select numecuen from asientos", {"1105", "4105"}},
    {85, {"delete  from asientos where numecuen is null or (debito=0 and credito=0)"}, 2,
     "select numecuen from asientos", {"1105", "2205"}},
    {87, {"delete  from mvt where descDocu=\"CE\" and numedocu=\"1\""}, 2, "select count(*) from mvt", {"4"}},
    {89, {"delete from baltempestados where nuevoSaldo=0"}, 3, "select numecuen from baltempestados", {"1", "4"}},
    {89, {"delete from mvtCertDisp where icd=2"}, 1, "select icd from mvtCertDisp", {"1"}},
    {32, {"delete from baltempestados where numecuen  like '___%'"}, 2, "select numecuen from baltempestados",
     {"1", "11", "4"}},
    {34, {"delete from baltempestados                 where numecuen not like \"____\""}, 3,
     "select numecuen from baltempestados", {"1105", "4105"}},
    {38, {"delete from baltempestados where numecuen >=\"4\""}, 2, "select numecuen from baltempestados",
     {"1", "11", "1105"}},
    {92, {"insert into certDispRubros (icd,rubropptal,valor) values(3,'2.1.1',7.5)"}, 1,
     "select valor from certDispRubros where icd=3", {"7.5"}},
    {100, {"update pl set numecuen='1106' where numecuen='1105' ", "update mvt set numecuen='1106' where "
           "numecuen='1105' "}, 4, "select count(*) from pl where numecuen='1106'", {"1"}},
    {101, {"update  mvt set cedulanit=\"901\" where cedulanit=\"900\""}, 2,
     "select count(*) from mvt where cedulanit='901'", {"2"}},
    {25, {"update mvt set detalle='' where detalle=\"Ingreso\"", "insert into tc (cedulanit, nombre) values "
          "(\"\", 'otro sin id')"}, 1, "select count(*) from mvt where detalle is null", {"4"}},
    {25, {"insert into tc (cedulanit, nombre) values (\"\", 'otro sin id')"}, 1,
     "select count(*) from tc where cedulanit is null", {"2"}},
    {98, {"update mvt set cedulanit='0' where cedulanit is null"}, 3,
     "select count(*) from mvt where cedulanit is null", {"0"}},
  };
  return cases;
}

}  // namespace dialect
