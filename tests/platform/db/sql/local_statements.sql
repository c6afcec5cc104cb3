-- Local SQL the application runs through its queries, as it wrote them while its tests ran
-- on the file (one per form). Each record ends with a line holding only ";;". The check after
-- the tests compares it with what they ran; scripts/refresh-sql-corpus.sh rewrites it.
;;
create table infExogena (itercero char(18),ntercero char(60),cuenta char(18),ncuenta char(150), valor float,digitoVerificacion char(1), tipoDocumento char(3), apellido1 char(15), apellido2 char(15), nombre1 char(15), nombre2 char(15), razonsocial char(60), direccion char(30),ciudad char(15),dpto char(2))
;;
create table infPpto (rubro char(18),nrubro char(124),apropiado float,adicionado float,Reducido float,trasladoMas float,trasladoMenos float,apropiadoReal float,cdpAntes float,cdpMvt  float,cdpHastaFecha  float,disponibleCDP float,reintegros float,primary key(rubro))
;;
create table infPpto (rubro char(18),nrubro char(124),apropiado float,adicionado float,Reducido float,trasladoMas float,trasladoMenos float,apropiadoReal float,cdpAntes float,cdpMvt  float,cdpHastaFecha  float,disponibleCDP float,rpAntes  float,rpMvt  float,rpHastaFecha  float,odpAntes   float,odpMvt   float,odpHastaFecha   float,cpAntes  float,cpMvt  float,cpHastaFecha  float,primary key(rubro))
;;
create table saldoRubros (tipoCuenta char(1),icuenta char(18), ncuenta char(124),fuente char(129), disponible float)
;;
delete  from asientoPptal where icuenta is null
;;
delete  from asientoPptal where icuenta is null or (ingreso=0 and egreso=0)
;;
delete  from asientos
;;
delete  from asientos where DescDocu='CE'  and Numedocu='88'
;;
delete  from asientos where numecuen is null or (debito=0 and credito=0)
;;
delete  from asientos where numecuen is null or descdocu is null
;;
delete from baltempestados
;;
delete from baltempestados             where numecuen not like "____"
;;
delete from baltempestados where nuevoSaldo=0
;;
delete from baltempestados where numecuen  like '___%'
;;
delete from baltempestados where numecuen >="4"
;;
delete from copiaPlPpto
;;
delete from mvt
;;
delete from ordenSumiTrabajo
;;
delete from ordenSumiTrabajo where (iArticulo is null or trim(iArticulo)='') and (cantidad=0. or cantidad is null) and (valorUnit=0. or valorUnit is null)
;;
delete from pl where numecuen='590501'
;;
delete from SaldosAntes
;;
delete from SaldosEntre
;;
delete from temp
;;
delete from temp2
;;
drop table infExogena
;;
drop table infPpto
;;
drop table saldoRubros
;;
insert into asientos (DESCDOCU, NUMEDOCU, NUMECUEN, DEBITO) values ('CE', '15', '510506', 100)
;;
insert into asientosProg (numeCuen, iastoProg, naturaleza) values ('5105', 7, 'C')
;;
insert into baltempestados (Numecuen, NombCuen, Debito, Credito, Pasasaldo, NuevoSaldo, SaldoDebito, SaldoCredito, NuevoDebito, NuevoCredito) values ('1', 'ACTIVO', 1000000000022.49, 0, 1000000000022.49, 1000000000022.49, 0, 0, 1000000000022.49, 0), ('11', 'DISPONIBLE', 1000000000022.49, 0, 1000000000022.49, 1000000000022.49, 0, 0, 1000000000022.49, 0), ('1110', 'BANCOS', 1000000000022.49, 0, 1000000000022.49, 1000000000022.49, 0, 0, 1000000000022.49, 0), ('111005', 'BANCO UNO', 1000000000017.99, 0, 1000000000017.99, 1000000000017.99, 0, 0, 1000000000017.99, 0), ('111010', 'BANCO DOS', 4.5, 0, 4.5, 4.5, 0, 0, 4.5, 0), ('3', 'PATRIMONIO', 0, 999999999999.99, -999999999999.99, -999999999999.99, 0, 0, 0, 999999999999.99), ('31', 'CAPITAL', 0, 999999999999.99, -999999999999.99, -999999999999.99, 0, 0, 0, 999999999999.99), ('3105', 'CAPITAL SUSCRITO', 0, 999999999999.99, -999999999999.99, -999999999999.99, 0, 0, 0, 999999999999.99), ('310505', 'APORTES', 0, 999999999999.99, -999999999999.99, -999999999999.99, 0, 0, 0, 999999999999.99), ('4', 'INGRESOS', 0, 22.5, -22.5, -22.5, 0, 0, 0, 22.5), ('41', 'OPERACIONALES', 0, 22.5, -22.5, -22.5, 0, 0, 0, 22.5), ('4170', 'ENSEÑANZA', 0, 22.5, -22.5, -22.5, 0, 0, 0, 22.5), ('417005', 'MATRICULAS', 0, 22.5, -22.5, -22.5, 0, 0, 0, 22.5)
;;
insert into baltempestados (Numecuen, NombCuen, Debito, Credito, Pasasaldo, NuevoSaldo, SaldoDebito, SaldoCredito, NuevoDebito, NuevoCredito) values ('110505', 'CAJA GENERAL', 500, 200, 1300, 1300, 1000, 0, 1300, 0), ('145', 'MATERIALES', 10, 0, 10, 10, 0, 0, 10, 0), ('233505', 'HONORARIOS', 0, 10, -10, -10, 0, 0, 0, 10), ('310505', 'APORTES', 0, 0, -1000, -1000, 0, 1000, 0, 1000), ('417005', 'MATRICULAS', 0, 500, -500, -500, 0, 0, 0, 500), ('510505', 'SUELDOS', 200, 0, 200, 200, 0, 0, 200, 0), ('810505', 'BIENES RECIBIDOS', 50, 0, 50, 50, 0, 0, 50, 0), ('910505', 'CONTRATOS FIRMADOS', 0, 50, -50, -50, 0, 0, 0, 50)
;;
insert into baltempestados (Numecuen, NombCuen, Debito, Credito, Pasasaldo, NuevoSaldo, SaldoDebito, SaldoCredito, NuevoDebito, NuevoCredito) values ('417005', 'MATRICULAS', 0, 500, -500, -500, 0, 0, 0, 500), ('510505', 'SUELDOS', 200, 0, 200, 200, 0, 0, 200, 0), ('810505', 'BIENES RECIBIDOS', 50, 0, 50, 50, 0, 0, 50, 0), ('910505', 'CONTRATOS FIRMADOS', 0, 50, -50, -50, 0, 0, 0, 50)
;;
insert into copiaPlPpto (iCuenta, nCuenta, tipoCuenta, fuente) select iCuenta, nCuenta, tipoCuenta, fuente from plPpto
;;
insert into infExogena (cuenta,ncuenta,itercero,ntercero,digitoVerificacion,tipoDocumento,apellido1,apellido2,nombre1,nombre2,razonsocial,direccion,ciudad,dpto,valor) select substring(m.numecuen from 1 for 18), substring(pl.nombcuen from 1 for 150), substring(m.cedulanit from 1 for 18), substring(tc.nombre from 1 for 60), substring(tc.digitoVerificacion from 1 for 1), substring(tc.tipoDocumento from 1 for 3), substring(tc.apellido1 from 1 for 15), substring(tc.apellido2 from 1 for 15), substring(tc.nombre1 from 1 for 15), substring(tc.nombre2 from 1 for 15), substring(tc.razonsocial from 1 for 60), substring(tc.direccion from 1 for 30), substring(tc.ciudad from 1 for 15), substring(tc.dpto from 1 for 2), m.valor from (select mvt.numecuen as numecuen, mvt.cedulanit as cedulanit, sum(encentavos(mvt.credito))/100.0 as valor from mvt where mvt.numecuen like '5' and mvt.fecha<='01/31/2026' and mvt.fecha>='01/01/2026' group by mvt.numecuen, mvt.cedulanit) m left join tc on tc.cedulanit=m.cedulanit left join pl on pl.numecuen=m.numecuen order by m.numecuen, m.cedulanit
;;
insert into infExogena (cuenta,ncuenta,itercero,ntercero,digitoVerificacion,tipoDocumento,apellido1,apellido2,nombre1,nombre2,razonsocial,direccion,ciudad,dpto,valor) select substring(m.numecuen from 1 for 18), substring(pl.nombcuen from 1 for 150), substring(m.cedulanit from 1 for 18), substring(tc.nombre from 1 for 60), substring(tc.digitoVerificacion from 1 for 1), substring(tc.tipoDocumento from 1 for 3), substring(tc.apellido1 from 1 for 15), substring(tc.apellido2 from 1 for 15), substring(tc.nombre1 from 1 for 15), substring(tc.nombre2 from 1 for 15), substring(tc.razonsocial from 1 for 60), substring(tc.direccion from 1 for 30), substring(tc.ciudad from 1 for 15), substring(tc.dpto from 1 for 2), m.valor from (select mvt.numecuen as numecuen, mvt.cedulanit as cedulanit, sum(encentavos(mvt.debito))/100.0 as valor from mvt where mvt.numecuen like '5%' and mvt.fecha<='01/31/2026' and mvt.fecha>='01/01/2026' group by mvt.numecuen, mvt.cedulanit) m left join tc on tc.cedulanit=m.cedulanit left join pl on pl.numecuen=m.numecuen order by m.numecuen, m.cedulanit
;;
insert into infPpto (rubro,nrubro) select a.icuenta, min(ncuenta) from mvtpptal  as a join plppto as b on a.icuenta=b.icuenta where a.icuenta is not null and not exists (select 1 from infPpto as t where t.rubro=a.icuenta) group by a.icuenta
;;
insert into infPpto (rubro,nrubro) select rubropptal, min(ncuenta) from certdisprubros  as a join plppto as b on a.rubropptal=b.icuenta where a.rubropptal is not null and not exists (select 1 from infPpto as t where t.rubro=a.rubropptal) group by rubropptal
;;
insert into infPpto (rubro,nrubro) select rubropptal, min(ncuenta) from mvtcertdisp  as a join plppto as b on a.rubropptal=b.icuenta where a.rubropptal is not null and not exists (select 1 from infPpto as t where t.rubro=a.rubropptal) group by rubropptal
;;
insert into mvt (descdocu, numedocu, numecuen, cedulanit, detalle, debito, credito, fecha) values ('CE','107','110505','900','Caja',0,-250.75,'2026-03-15')
;;
insert into mvt (descdocu, numedocu, numecuen, cedulanit, detalle, debito, credito, fecha) values ('CE','107','510506','900','Pago',-250.75,0,'2026-03-15')
;;
insert into mvt (descdocu, numedocu, numecuen, cedulanit, detalle, debito, credito, fecha) values ('NC','1','2205','','',0,1,'2026-03-15')
;;
insert into mvt (descdocu, numedocu, numecuen, numecomp, detalle, debito, credito) values ('NC','1','110505','','Pagó la peña',10,0)
;;
insert into mvt (descdocu, numedocu, numecuen, numecomp, detalle, debito, credito) values ('NC','1','110505','O''1','delete  from Mvt de O''Neil',40,0)
;;
insert into mvtMaestro (descdocu, numedocu, fecha, valor, detalle) values ('CE','107','2026-03-15',-250.75,'')
;;
insert into mvtMaestro (descdocu, numedocu, fecha, valor, detalle) values ('CP','9','2026-03-15',5,'')
;;
insert into mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) values ('P', '_OP', '5', '2026-03-02', 9)
;;
insert into mvtOrdenPago (iop, numeDocu, descdocu, valor) values (5, '5', '_OP', 9)
;;
insert into ordenSumiTrabajo (IordenSuministro,iarticulo, cantidad, valorUnit) Select iOrdenSuministro, iarticulo, cantidad,valorunit from mvtOrdenSuministro where iOrdenSuministro=5
;;
insert into PL (numecuen) values ('1105')
;;
insert into PL (numecuen, nombcuen) values ('3105', 'Capital')
;;
insert into saldoRubros (tipoCuenta, icuenta, ncuenta, fuente, disponible) values ('E', '2.1.2.02.01.0001.9', 'Largo', '', 649.5), ('E', '2.1.2.02.01.0002', 'Otro con el mismo comienzo', '', 10), ('E', 'Q', 'Quieto', '', 0)
;;
insert into SaldosAntes (numecuen, Debito, Credito) values ('110505', 1000, 0), ('170505', 100, 0), ('170510', 100, 0), ('190505', 1000.004, 1000), ('310505', 0, 1000)
;;
insert into SaldosAntes (numecuen, Debito, Credito) values ('110505', 1000, 0), ('310505', 0, 1000)
;;
insert into SaldosAntes (numecuen, Debito, Credito) values ('110505', 1077, 0), ('310505', 0, 1000), ('360505', 0, 77)
;;
insert into SaldosEntre (numecuen, Debito, Credito) values ('110505', 500, 200), ('145', 10, 0), ('1475', 0, 5), ('233505', 0, 10), ('417005', 0, 500), ('510505', 200, 0), ('810505', 50, 0), ('910505', 0, 50)
;;
insert into SaldosEntre (numecuen, Debito, Credito) values ('110505', 500, 200), ('145', 10, 0), ('170505', 0, 100), ('170510', 0, 100.001), ('233505', 0, 10), ('417005', 0, 500), ('510505', 200, 0), ('810505', 50, 0), ('910505', 0, 50)
;;
insert into SaldosEntre (numecuen, Debito, Credito) values ('110505', 500, 200), ('145', 10, 0), ('233505', 0, 10), ('417005', 0, 500), ('510505', 200, 0), ('810505', 50, 0), ('910505', 0, 50)
;;
insert into TC (CedulaNIT, nombre, direccion) values ('901','PROVEEDOR DOS','CARRERA 9')
;;
insert into tc (nombre) values ('sin tercero')
;;
insert into temp (fecha, DescDocu, numedocu, Data, debito, credito) select fecha,DescDocu, numedocu, SUBSTRING(numecuen from 1 for 6), debito, credito from mvt where fecha>="01/01/2026" and Fecha<="01/31/2026" order by fecha
;;
insert into temp (fecha, DescDocu, numedocu, Data, debito, credito) select fecha,DescDocu, numedocu, SUBSTRING(numecuen from 1 for 6), debito, credito from mvt where fecha>="03/01/2026" and Fecha<="03/30/2026" order by fecha
;;
insert into temp (fecha, DescDocu, numedocu, Data, debito, credito) select fecha,DescDocu, numedocu, SUBSTRING(numecuen from 1 for 6), debito, credito from mvt where fecha>="03/01/2026" and Fecha<="03/31/2026" order by fecha
;;
insert into temp (fecha, DescDocu, numedocu, Data, debito, credito) select fecha,DescDocu, numedocu, SUBSTRING(numecuen from 1 for 6), debito, credito from mvt where fecha>="04/01/2026" and Fecha<="04/30/2026" order by fecha
;;
select 'CE0099' as n union all select '12' union all select '' union all select null
;;
select (case when m.fecha>='12/30/1899' and m.fecha<='02/28/2026' then 1 else 0 end)+(case when m.fecha>='03/01/2026' and m.fecha<='03/31/2026' then 2 else 0 end) as b, encentavos(m.valor) as valor, o1.iop as iop1, r1.icd as icd1, encentavos(o1.valor) as c1, o2.iop as iop2, r2.icd as icd2, encentavos(o2.valor) as c2, o3.iop as iop3, r3.icd as icd3, encentavos(o3.valor) as c3, o4.iop as iop4, r4.icd as icd4, encentavos(o4.valor) as c4, o5.iop as iop5, r5.icd as icd5, encentavos(o5.valor) as c5 from mvtmaestro as m left join mvtOrdenPago as o1 on o1.iop=m.op1 left join mvtRegPptal as r1 on r1.irp=o1.irp left join mvtOrdenPago as o2 on o2.iop=m.op2 left join mvtRegPptal as r2 on r2.irp=o2.irp left join mvtOrdenPago as o3 on o3.iop=m.op3 left join mvtRegPptal as r3 on r3.irp=o3.irp left join mvtOrdenPago as o4 on o4.iop=m.op4 left join mvtRegPptal as r4 on r4.irp=o4.irp left join mvtOrdenPago as o5 on o5.iop=m.op5 left join mvtRegPptal as r5 on r5.irp=o5.irp where (m.op1 is not null or m.op2 is not null or m.op3 is not null or m.op4 is not null or m.op5 is not null) and ((m.fecha>='12/30/1899' and m.fecha<='02/28/2026') or (m.fecha>='03/01/2026' and m.fecha<='03/31/2026'))
;;
select (coalesce(sum(encentavos(ingreso)),0)-coalesce(sum(encentavos(egreso)),0))/100.0 as total from mvtpptal where icuenta like '%'
;;
select * from copiaMvt.db where numecuen like '9%' escape '\' order by descdocu,numedocu,numecuen
;;
select * from mvt a left join mvtMaestro as b on b.descdocu=a.descdocu and a.numedocu=b.numedocu where b.descdocu='CE' and a.numedocu='3' and b.tipoAsiento='P' order by a.rowid
;;
select * from mvt where coalesce(numecomp,'') like '%%' escape '\'
;;
select * from mvt where coalesce(numecomp,'') like '%o''1%' escape '\'
;;
select * from mvt where debito =1500 or credito=1500
;;
select * from mvt where descdocu='' and numedocu=''
;;
select * from mvt where descdocu='CE' and numedocu='1' order by rowid
;;
select * from mvt where descdocu='CE' and numedocu='A''1'
;;
select * from mvt where upper(coalesce(detalle,'')) like '%%' escape '\'
;;
select * from mvt where upper(coalesce(detalle,'')) like '%O''NEIL%' escape '\'
;;
select * from mvt.db order by descdocu,numedocu,numecuen
;;
select * from mvt.db where numecuen like '%' escape '\' order by descdocu,numedocu,numecuen
;;
select * from mvt.db where numecuen like '1105%' escape '\' and descDocu='CE' order by descDocu,numedocu,numecuen
;;
select * from mvtCertDisp where fechaExped='03/12/2008' or fechaVenc='03/12/2008' or upper(ObjetoGasto) like '%12/03/2008%' escape '\' or rubroPptal like '%12/03/2008%' escape '\'
;;
select * from mvtCertDisp where icd=1
;;
select * from mvtCertDisp where upper(ObjetoGasto) like '%%' escape '\' or rubroPptal like '%%' escape '\'
;;
select * from mvtCertDisp where upper(ObjetoGasto) like '%O''NEIL%' escape '\' or rubroPptal like '%o''neil%' escape '\'
;;
select * from mvtCertDisp where Valor=15 or func=15 or inv=15 or upper(ObjetoGasto) like '%15%' escape '\' or rubroPptal like '%15%' escape '\'
;;
select * from mvtmaestro where descdocu='' and numedocu=''
;;
select * from mvtMaestro where descDocu='CE'
;;
select * from MvtMaestro where DescDocu='CE' order by numedocu
;;
select * from mvtMaestro where Descdocu='NC' and Fecha>="01/01/2026" and Fecha<="01/31/2026" and DescDocu is not null order by descDocu, numeDocu
;;
select * from mvtMaestro where Fecha>="01/01/2026" and Fecha<="01/31/2026" and DescDocu is not null order by descDocu, numeDocu
;;
select * from mvtMaestro where Fecha>="01/01/2026" and Fecha<="01/31/2026" and DescDocu is not null order by fecha
;;
select * from mvtMaestro where Fecha>="03/01/2026" and Fecha<="03/31/2026" and DescDocu is not null order by descDocu, numeDocu
;;
select * from mvtmaestro where op1=6 or op2=6 or op3=6 or op4=6 or op5=6
;;
select * from mvtMaestro where valor=0 and descdocu='CE'
;;
select * from mvtOrdenPago order by iop
;;
select * from mvtOrdenPago where iop=2
;;
select * from mvtOrdenPago where irp=2 order by iop
;;
select * from mvtOrdenPago where irp=7
;;
select * from mvtOrdenServicio where descServicio like '%ASEO%' escape '\' or itercero like '%ASEO%' escape '\'
;;
select * from mvtOrdenServicio where Fecha>='03/01/2026' and Fecha<='03/31/2026' order by rowid
;;
select * from mvtOrdenServicio where irp=6
;;
select * from mvtOrdenServicio where irp=8 or descServicio like '%8%' escape '\' or itercero like '%8%' escape '\'
;;
select * from mvtOrdenSumiMaestro where detalle like '%TONER%' escape '\' or itercero like '%TONER%' escape '\'
;;
select * from mvtOrdenSumiMaestro where irp=2
;;
select * from mvtOrdenSuministro
;;
select * from mvtOrdenSuministro where iOrdenSuministro=1
;;
select * from mvtPptal where imvtPptal='1' and tipoMvtPptal='TRA'
;;
select * from MvtPptal where iMvtPptal='B1'and tipoMvtPptal='ADD' order by tipocuenta, icuenta
;;
select * from MvtPptalMaestro where iMvtPptal='V2' and tipoMvtPptal='APR'
;;
select * from mvtRegPptal order by irp
;;
select * from mvtRegPptal where fechaExped='03/12/2008' or fechaVenc='03/12/2008' or itercero like '%12/03/2008%' escape '\'
;;
select * from mvtRegPptal where icd=1 order by irp
;;
select * from mvtRegPptal where icd=2
;;
select * from mvtRegPptal where irp=7
;;
select * from mvtRegPptal where Valor=2 or func=2 or inv=2 or icd=2 or itercero like '%2%' escape '\'
;;
select * from NoExiste
;;
select * from pac where icd=1
;;
select * from pl where cantidad='S'
;;
select * from PL where nombcuen like '%delete %'
;;
select * from PL where numecuen <> 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'
;;
select * from plppto where icuenta like ''
;;
select * from plppto where icuenta like '20''%'
;;
select * from plppto where tipocuenta='E'
;;
select * from retenciones where cuenta='110505'
;;
select * from retenciones where cuenta='24''36'
;;
select * from retenciones where cuenta='x'' or ''1''=''1'
;;
select 0 as t, cdr.icd as a, 0 as b, cdr.rubroPptal as r, encentavos(cdr.valor) as c from certDispRubros as cdr where 1=1 and cdr.icd in (select w.icd from mvtOrdenPago as v join mvtRegPptal as w on w.irp=v.irp where v.iop in (1)) union all select 1 as t, cdp.icd as a, 0 as b, cdp.rubroPptal as r, 0 as c from mvtCertDisp as cdp where cdp.rubroPptal<>'' and cdp.icd in (select w.icd from mvtOrdenPago as v join mvtRegPptal as w on w.irp=v.irp where v.iop in (1)) and not exists (select x.icd from certDispRubros as x where x.icd=cdp.icd) union all select 2 as t, op.iop as a, rp.icd as b, (case when rp.icd is null then 'x' else '' end) as r, encentavos(op.valor) as c from mvtOrdenPago as op left join mvtRegPptal as rp on rp.irp=op.irp where op.iop in (1)
;;
select 0 as t, cdr.icd as a, 0 as b, cdr.rubroPptal as r, encentavos(cdr.valor) as c from certDispRubros as cdr where 1=1 union all select 1 as t, cdp.icd as a, 0 as b, cdp.rubroPptal as r, 0 as c from mvtCertDisp as cdp where cdp.rubroPptal<>'' and not exists (select x.icd from certDispRubros as x where x.icd=cdp.icd)
;;
select 0 as t, cdr.icd as a, 0 as b, cdr.rubroPptal as r, encentavos(cdr.valor) as c from certDispRubros as cdr where 1=1 union all select 1 as t, cdp.icd as a, 0 as b, cdp.rubroPptal as r, 0 as c from mvtCertDisp as cdp where cdp.rubroPptal<>'' and not exists (select x.icd from certDispRubros as x where x.icd=cdp.icd) union all select 2 as t, rp.icd as a, (case when op.fechaExped>='12/30/1899' and op.fechaExped<='02/28/2026' then 1 else 0 end)+(case when op.fechaExped>='03/01/2026' and op.fechaExped<='03/31/2026' then 2 else 0 end) as b, '' as r, encentavos(op.valor) as c from mvtOrdenPago as op join mvtRegPptal as rp on rp.irp=op.irp where rp.icd is not null and ((op.fechaExped>='12/30/1899' and op.fechaExped<='02/28/2026') or (op.fechaExped>='03/01/2026' and op.fechaExped<='03/31/2026'))
;;
select 0 as t, cdr.icd as a, 0 as b, cdr.rubroPptal as r, encentavos(cdr.valor) as c from certDispRubros as cdr where 1=1 union all select 1 as t, cdp.icd as a, 0 as b, cdp.rubroPptal as r, 0 as c from mvtCertDisp as cdp where cdp.rubroPptal<>'' and not exists (select x.icd from certDispRubros as x where x.icd=cdp.icd) union all select 2 as t, rp.icd as a, (case when rp.fechaExped>='01/01/1900' and rp.fechaExped<='02/28/2026' then 1 else 0 end)+(case when rp.fechaExped>='01/01/1900' and rp.fechaExped<='02/28/2026' then 2 else 0 end) as b, '' as r, encentavos(rp.valor) as c from mvtRegPptal as rp where rp.icd is not null and ((rp.fechaExped>='01/01/1900' and rp.fechaExped<='02/28/2026') or (rp.fechaExped>='01/01/1900' and rp.fechaExped<='02/28/2026'))
;;
select a.*, case when (select count(*) from pl where pl.numecuen=a.NumeCuen)=1 then (select max(nombcuen) from pl where pl.numecuen=a.NumeCuen) end as nombreCuentaLinea from asientosProg as a where a.iAstoProg=1
;;
select a.fecha as fecha, a.descdocu as descdocu, a.numedocu as numero, a.rubro as rubroPptal, 'I' as tipoCuenta, a.detalle as objetoGasto, 0 as icd, 0 as irp, a.fecha as fechaExped, a.cedulanit as itercero, b.nombre as nombre, 0 as Aprobado, 0 as Comprometido, a.credito as ejecutado from mvt as a left join tc as b on a.cedulanit=b.cedulanit where a.fecha>='01/01/2026' and a.fecha<='12/31/2026' and a.rubro is not null and a.rubro>='1.3' and a.rubro<='1.9' union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '                  ' as itercero, '                                                            ' as nombre, coalesce(ingreso,0)-coalesce(egreso,0) as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='01/01/2026' and x.fecha<='12/31/2026' and y.tipoCuenta='I' and y.icuenta>='1.3' and y.icuenta<='1.9' order by rubroPptal, fecha
;;
select a.fecha as fecha, a.descdocu as descdocu, a.numedocu as numero, a.rubro as rubroPptal, 'I' as tipoCuenta, a.detalle as objetoGasto, 0 as icd, 0 as irp, a.fecha as fechaExped, a.cedulanit as itercero, b.nombre as nombre, 0 as Aprobado, 0 as Comprometido, a.credito as ejecutado from mvt as a left join tc as b on a.cedulanit=b.cedulanit where a.fecha>='01/01/2026' and a.fecha<='12/31/2026' and a.rubro is not null union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '                  ' as itercero, '                                                            ' as nombre, coalesce(ingreso,0)-coalesce(egreso,0) as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='01/01/2026' and x.fecha<='12/31/2026' and y.tipoCuenta='I' order by rubroPptal, fecha
;;
select a.fechaExped as fechaExped, a.valor as valor, a.objetoGasto as objetoGasto, a.icd as icd from MvtregPptal as a join mvtCertDisp as b on (a.icd=b.icd) where a.irp=2
;;
select a.icd as icd, a.fechaexped as fechaexped, a.valor as valor, a.rubroPPtal as rubroPPtal, b.rubroPptal as rubroPptal_1, a.objetogasto as objetogasto from mvtCertDisp as a left join certdisprubros as b on a.icd=b.icd
;;
select a.icuenta as rubro, 0 as parte, sum(encentavos(a.egreso)) as total from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal) where a.icuenta in (select p.icuenta from plPpto as p where p.tipoCuenta='E') and b.fecha<='02/28/2026' and b.fecha>='01/01/1900' group by a.icuenta
;;
select a.icuenta as rubro, 0 as parte, sum(encentavos(a.ingreso)) as total from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal) where a.icuenta in (select p.icuenta from plPpto as p where p.tipoCuenta='I') and b.fecha<='02/28/2026' and b.fecha>='01/01/1900' group by a.icuenta
;;
select a.ImvtPptal, a.TipoMvtPptal, a.Icuenta, a.tipoCuenta, a.ingreso, a.egreso, b.fecha from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtpptal=b.iMvtPptal and a.tipoMvtPptal=b.tipoMvtPptal) where ICuenta like '%' and Fecha>='01/01/2026' and Fecha<='12/31/2026' order by Fecha
;;
select a.ImvtPptal, a.TipoMvtPptal, a.Icuenta, a.tipoCuenta, a.ingreso, a.egreso, b.fecha from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtpptal=b.iMvtPptal and a.tipoMvtPptal=b.tipoMvtPptal) where ICuenta like '20''%' and Fecha>='01/01/2026' and Fecha<='12/31/2026' order by Fecha
;;
select a.iop,a.valor as valorOP,b.descdocu,b.numedocu,b.valor 		from mvtmaestro as b 		join mvtOrdenPago as a 		on a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5) 		where b.descdocu='CP' and b.numedocu='1'
;;
select a.iop,a.valor as valorOP,b.descdocu,b.numedocu,b.valor 		from mvtmaestro as b 		join mvtOrdenPago as a 		on a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5) 		where b.descdocu='CP' and b.numedocu='1'' or ''1''=''1'
;;
select a.iOrdenSuministro, a.iArticulo, coalesce(b.nArticulo, '') as nArticulo, a.cantidad, a.valorUnit from mvtOrdenSuministro as a left join articulos as b on a.iarticulo=b.iarticulo where a.iOrdenSuministro=4
;;
select a.irp as irp,a.icd as icd,a.fechaexped as fechaexped, a.valor as valor,a.itercero as itercero,c.rubropptal as rubropptal,a.objetogasto as objetogasto from mvtRegPptal as a left join tc as b on a.itercero=b.cedulanit left join mvtcertdisp as c on a.icd=c.icd where c.rubropptal is not null union select a.irp,a.icd,a.fechaexped, a.valor,a.itercero,c.rubropptal,a.objetogasto from mvtRegPptal as a left join tc as b on a.itercero=b.cedulanit left join certdisprubros as c on a.icd=c.icd order by irp;
;;
select a.numecuen as NumeCuen, a.cedulanit as cedulaNIT, a.debito as debito, a.credito as credito, b.valor as valor from mvt a join mvtMaestro as b on b.descdocu=a.descdocu and a.numedocu=b.numedocu where b.descdocu='_OP' and b.numedocu='' and b.tipoAsiento='P' order by a.rowid
;;
select a.NumeCuen as NumeCuen, a.naturaleza as naturaleza, p.nombcuen as nombcuen from asientosProg a left join pl p on p.numecuen=a.NumeCuen where a.iAstoProg=7 order by a.rowid
;;
select a.numecuen,b.nombcuen, a.debito, a.credito from Mvt as a join pl as b on (a.numecuen=b.numecuen) where DescDocu='CE'  and Numedocu='1'
;;
select a.rubroPptal as rubroPptal, b.ncuenta as ncuenta, a.valor as valor from certDispRubros as a left join plppto as b on b.icuenta=a.rubroPptal and b.tipoCuenta='E' where a.icd=1
;;
select b.detalle, a.* from mvtPptal as a join mvtpptalmaestro as b on a.iMvtPptal=b.iMvtPptal and a.tipoMvtPPtal=b.tipoMvtPptal
;;
select b.numedocu, b.valor, (select sum(encentavos(a.valor))/100.0 from mvtOrdenPago as a where a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5)) as suma, (select count(*) from mvtOrdenPago as a where a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5)) as ordenes from mvtmaestro as b where b.descdocu='CP'
;;
select cdp.rubroPptal as rubro, 1 as parte, sum(encentavos((case when cdp.fechaExped>='01/01/1900' and cdp.fechaExped<='02/28/2026' then cdp.valor end))) as antes, sum(encentavos((case when cdp.fechaExped>='03/01/2026' and cdp.fechaExped<='03/31/2026' then cdp.valor end))) as periodo from mvtCertDisp as cdp where not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and cdp.rubroPptal is not null and ((cdp.fechaExped>='01/01/1900' and cdp.fechaExped<='02/28/2026') or (cdp.fechaExped>='03/01/2026' and cdp.fechaExped<='03/31/2026')) group by cdp.rubroPptal
;;
select cdr.rubroPptal as rubro, 0 as parte, sum(encentavos((case when cdp.fechaExped>='01/01/1900' and cdp.fechaExped<='02/28/2026' then cdr.valor end))) as antes, sum(encentavos((case when cdp.fechaExped>='03/01/2026' and cdp.fechaExped<='03/31/2026' then cdr.valor end))) as periodo from mvtCertDisp as cdp cross join certDispRubros as cdr on cdr.icd=cdp.icd where 1=1 and cdr.rubroPptal is not null and ((cdp.fechaExped>='01/01/1900' and cdp.fechaExped<='02/28/2026') or (cdp.fechaExped>='03/01/2026' and cdp.fechaExped<='03/31/2026')) group by cdr.rubroPptal
;;
select CedulaNit from mvt where CedulaNit='T''U'
;;
select CedulaNit from mvt where CedulaNit='TP'
;;
select CentCost from mvt where CentCost='USO'
;;
select count(*) as c from TC where cedulaNit=''
;;
select count(*) as cantidad from tc where cedulanit is null
;;
select count(*) as cuantos, sum(encentavos(valor))/100.0 as comprometido from mvtRegpptal where icd=1
;;
select count(*) as n from (select 1 from mvt where fecha is null or fecha <'01/01/2026' or fecha >'01/31/2026' limit 1)
;;
select count(*) as n from (select distinct descdocu, numedocu from mvt where descdocu<>'CSI') d
;;
select count(*) as n from asientos where debito<>0 or credito<>0
;;
select count(*) as n from mvt
;;
select count(*) as n from mvt where descdocu='CE' and numedocu='74'
;;
select count(*) as n from mvt where descdocu='CE' and numedocu='O''30'
;;
select count(*) as n from mvtMaestro where descdocu='_OP' and numedocu='' and coalesce(tipoAsiento,'')<>'P'
;;
select count(*) as n from mvtMaestro where descdocu='CE' and numedocu='40'
;;
select count(*) as n from mvtMaestro where descdocu='CE' and numedocu='O''30'
;;
select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op1=e.iop where d.fecha>='01/01/2026' and d.fecha<='03/31/2026' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op2=e.iop where d.fecha>='01/01/2026' and d.fecha<='03/31/2026' and (d.op1 is null or d.op1<>e.iop) union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op3=e.iop where d.fecha>='01/01/2026' and d.fecha<='03/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op4=e.iop where d.fecha>='01/01/2026' and d.fecha<='03/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op5=e.iop where d.fecha>='01/01/2026' and d.fecha<='03/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) and (d.op4 is null or d.op4<>e.iop) union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '                  ' as itercero, '                                                            ' as nombre, coalesce(egreso,0)-coalesce(ingreso,0) as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='01/01/2026' and x.fecha<='03/31/2026' and y.tipoCuenta='E' order by rubroPptal, fecha
;;
select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op1=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op2=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op3=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op4=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, encentavos(e.valor)/100.0 as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op5=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) and (d.op4 is null or d.op4<>e.iop) and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '                  ' as itercero, '                                                            ' as nombre, coalesce(egreso,0)-coalesce(ingreso,0) as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='01/01/2026' and x.fecha<='12/31/2026' and y.tipoCuenta='E' and y.icuenta>='' and y.icuenta<='2.1.1.99' order by rubroPptal, fecha
;;
select debito, credito from asientos where rowid=1
;;
select DescComp from mvt where DescComp='PU'
;;
select DescDocu from mvt where DescDocu='ZL'
;;
select descdocu from mvtMaestro where descdocu='CE' and numedocu='9'
;;
select descdocu from mvtMaestro where descdocu='CE' and numedocu='A''1'
;;
select descdocu, numecuen from copiaMvt order by rowid
;;
select descdocu, numecuen from mvt order by rowid
;;
select descdocu, numedocu, op1, op2, op3, op4, op5 from mvtmaestro
;;
select descdocu, numedocu, sum(encentavos(debito))/100.0 as debito, sum(encentavos(credito))/100.0 as credito from mvt group by descdocu, numedocu having abs(coalesce(sum(encentavos(debito)),0)-coalesce(sum(encentavos(credito)),0))>10
;;
select descdocu,numedocu,fecha from mvtmaestro where fecha<'01/01/2026' or fecha>'12/31/2026'
;;
select descdocu,numedocu,fecha,cedulanit,nombre,numecuen,nombCuen, desccomp, numecomp,debito,credito,detalle from mvt a, pl b, tc c where a.numeCuen||''=b.numeCuen and DescDocu='NC' and Fecha>="01/01/2026" and Fecha<="01/31/2026" and (a.cedulanit=c.cedulanit or a.cedulanit is null and c.cedulanit is null) order by DescDocu, NumeDocu, Fecha
;;
select descdocu,numedocu,fecha,cedulanit,nombre,numecuen,nombCuen, desccomp, numecomp,debito,credito,detalle from mvt a, pl b, tc c where a.numeCuen||''=b.numeCuen and Fecha>="01/01/2026" and Fecha<="01/31/2026" and (a.cedulanit=c.cedulanit or a.cedulanit is null and c.cedulanit is null) order by DescDocu, NumeDocu, Fecha
;;
select descdocu,numedocu,fecha,cedulanit,nombre,numecuen,nombCuen, desccomp, numecomp,debito,credito,detalle from mvt a, pl b, tc c where a.numeCuen||''=b.numeCuen and Fecha>="01/01/2026" and Fecha<="01/31/2026" and (a.cedulanit=c.cedulanit or a.cedulanit is null and c.cedulanit is null) order by NumeCuen
;;
select descdocu,numedocu,fecha,cedulanit,nombre,numecuen,nombCuen, desccomp, numecomp,debito,credito,detalle from mvt a, pl b, tc c where a.numeCuen||''=b.numeCuen and Fecha>="03/01/2026" and Fecha<="03/31/2026" and (a.cedulanit=c.cedulanit or a.cedulanit is null and c.cedulanit is null) order by DescDocu, NumeDocu, Fecha
;;
select distinct numecuen from mvt where fecha is null or fecha >'01/31/2026'
;;
select distinct r.rubro as rubropptal, b.ncuenta as ncuenta from (select a.icd as icd, c.rubroPptal as rubro from mvtregpptal a join certDispRubros c on c.icd=a.icd where a.irp=1 union select a.icd, d.rubroPptal from mvtregpptal a join mvtCertDisp d on d.icd=a.icd where a.irp=1 and d.rubroPptal is not null and d.rubroPptal<>'' and not exists (select 1 from certDispRubros x where x.icd=a.icd)) r left join plppto b on b.icuenta=r.rubro and b.tipoCuenta='E' order by r.rubro
;;
select Fecha, Cantidad as Cant, CedulaNit,descDocu as doc,numeDocu as NumDoc, debito, credito,detalle from mvt where NumeCuen like '1105%' escape '\' and NumeCuen>='1105' and NumeCuen<'1106' and (cantidad<0 or cantidad>0) and +Fecha>="02/01/2026" and +Fecha<="02/28/2026" order by fecha
;;
select Fecha, Cantidad as Cant, CedulaNit,descDocu as doc,numeDocu as NumDoc, debito, credito,detalle from mvt where NumeCuen like '1105%' escape '\' and NumeCuen>='1105' and NumeCuen<'1106' and (cantidad<0 or cantidad>0) and +Fecha>="04/01/2026" and +Fecha<="04/30/2026" order by fecha
;;
select Fecha, Cantidad as Cant, CedulaNit,descDocu as doc,numeDocu as NumDoc, debito, credito,detalle from mvt where NumeCuen like '11\_5%' escape '\' and NumeCuen>='11_5' and NumeCuen<'11_6' and (cantidad<0 or cantidad>0) and +Fecha>="01/01/2026" and +Fecha<="12/31/2026" order by fecha
;;
select Fecha, DescComp , NumeComp , Sum(encentavos(Debito))/100.0 as Total from mvt where DescComp='FAC' and Fecha>="01/01/2026" and Fecha<="02/28/2026" group by Fecha,DescComp , NumeComp
;;
select Fecha, DescComp , NumeComp , Sum(encentavos(Debito))/100.0 as Total from mvt where DescComp='O''' and Fecha>="01/01/2026" and Fecha<="01/31/2026" group by Fecha,DescComp , NumeComp
;;
select Fecha, DescComp , NumeComp , Sum(encentavos(Debito))/100.0 as Total from mvt where Fecha>="01/01/2026" and Fecha<="01/31/2026" group by Fecha,DescComp , NumeComp
;;
select Fecha, DescDocu, NumeDocu, DescComp, NumeComp, detalle, Debito, Credito from mvt where CedulaNIT='100' and NumeCuen= '1105' and Fecha>="01/01/2026" and Fecha<="01/31/2026" order by fecha
;;
select Fecha, DescDocu, NumeDocu, DescComp, NumeComp, detalle, Debito, Credito from mvt where CedulaNIT='O''Hara' and NumeCuen= '1105' and Fecha>="01/01/2026" and Fecha<="01/31/2026" order by fecha
;;
select Fecha, numecuen,DescDocu, NumeDocu, DescComp, NumeComp, detalle, Debito, Credito from mvt where CedulaNIT='800' and Fecha>="01/01/2026" and Fecha<="01/31/2026" order by Fecha, Numecuen,DescDocu,NumeDocu, DescComp, NumeComp, detalle, Debito, Credito
;;
select icd from mvtCertDisp
;;
select icd from pac as p where p.icd is null or not exists (select c.icd from mvtCertDisp as c where c.icd=p.icd)
;;
select icd,rubropptal as Cuenta, 'E' as tipoCuenta,'0' as Ingreso,valor as Egreso from mvtcertdisp as a where rubropptal like '%' and not exists (select z.icd from certDispRubros as z where z.icd=a.icd) union all select icd,rubropptal as Cuenta ,'E' as tipoCuenta,'0' as Ingreso,valor as Egreso from certdisprubros where rubropptal like '%'
;;
select icd,rubropptal as Cuenta, 'E' as tipoCuenta,'0' as Ingreso,valor as Egreso from mvtcertdisp as a where rubropptal like '20''%' and not exists (select z.icd from certDispRubros as z where z.icd=a.icd) union all select icd,rubropptal as Cuenta ,'E' as tipoCuenta,'0' as Ingreso,valor as Egreso from certdisprubros where rubropptal like '20''%'
;;
select icuenta as rubro,(coalesce(sum(encentavos(egreso)),0)-coalesce(sum(encentavos(ingreso)),0))/100.0 as valor from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal where a.tipoMvtPptal='RED' and tipocuenta='I' and b.fecha<='03/31/2026' group by icuenta
;;
select icuenta as rubro,(coalesce(sum(encentavos(ingreso)),0)-coalesce(sum(encentavos(egreso)),0))/100.0 as valor from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal where a.tipoMvtPptal='RED' and tipocuenta='E' and b.fecha<='03/31/2026' group by icuenta
;;
select icuenta as rubro,sum(case when a.tipoCuenta='I' then encentavos(coalesce(ingreso,0))-encentavos(coalesce(egreso,0)) else encentavos(coalesce(egreso,0))-encentavos(coalesce(ingreso,0)) end)/100.0 as valor from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal where a.tipoMvtPptal='ADD' and b.fecha<='03/31/2026' group by icuenta
;;
select icuenta as rubro,sum(encentavos(ingreso))/100.0 as ingreso,sum(encentavos(egreso))/100.0 as egreso from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal where a.tipoMvtPptal='TRA' and tipoCuenta='E' and b.fecha<='03/31/2026' group by icuenta
;;
select iCuenta from mvtPptal where iCuenta like '7%' escape '\' and tipocuenta='E'
;;
select icuenta from plPpto where tipoCuenta='E' and icuenta like '2.3.%' escape '\'
;;
select icuenta from plPpto where tipoCuenta='I' and icuenta like '2%' escape '\' and icuenta<>'2'
;;
select icuenta, ncuenta from plppto where tipoCuenta='E' and icuenta in ('2.3.2')
;;
select icuenta, ncuenta, tipoCuenta from plPpto where icuenta is not null
;;
select iMvtPptal from mvtPptal where iMvtPptal='AP1' and tipoMvtPptal='APR'
;;
select iMvtPptal from MvtPptalMaestro where iMvtPptal='AP2' and tipoMvtPptal='APR'
;;
select iop from mvtOrdenPago
;;
select iop, fechaexped, valor, itercero, objetogasto from mvtOrdenPago as a left join tc as b on a.itercero=b.cedulanit order by iop
;;
select iop, irp from mvtOrdenPago as o where o.irp is not null and o.irp<>0 and not exists (select r.irp from mvtRegPptal as r where r.irp=o.irp) order by iop
;;
select iop, valor from mvtOrdenPago where irp=2 order by iop
;;
select iOrdenServicio, irp from mvtordenServicio as o where o.irp is null or not exists (select r.irp from mvtRegPptal as r where r.irp=o.irp)
;;
select iOrdenServicio,fecha from mvtOrdenServicio where irp=1
;;
select iOrdenSuministro, fecha from mvtOrdenSumiMaestro where irp=4
;;
select iOrdenSuministro, irp from mvtordenSumiMaestro as o where o.irp is null or not exists (select r.irp from mvtRegPptal as r where r.irp=o.irp)
;;
select irp, count(*) as cuantas from mvtOrdenServicio group by irp having count(*)>1
;;
select irp, icd from mvtRegpptal as r where r.icd is null or not exists (select c.icd from mvtCertDisp as c where c.icd=r.icd)
;;
select m.descdocu as dd, m.numedocu as nd, encentavos(m.valor) as valor, m.op1 as op1, m.op2 as op2, m.op3 as op3, m.op4 as op4, m.op5 as op5 from mvtOrdenPago as op join mvtRegPptal as rp on rp.irp=op.irp cross join mvtmaestro as m on (m.op1=op.iop or m.op2=op.iop or m.op3=op.iop or m.op4=op.iop or m.op5=op.iop) where rp.icd in (select z.icd from certDispRubros as z where z.rubroPptal='A' union select y.icd from mvtCertDisp as y where y.rubroPptal='A' and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) and m.fecha>='01/01/2026' and m.fecha<='12/31/2026'
;;
select m.descdocu,m.numedocu,m.fecha,m.cedulanit,t.nombre,m.numecuen,p.nombCuen, m.desccomp, m.numecomp,m.debito,m.credito,m.detalle from mvt as m left join pl as p on m.numecuen=p.numecuen left join tc as t on m.cedulanit=t.cedulanit where m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen
;;
select m.descdocu,m.numedocu,m.fecha,m.cedulanit,t.nombre,m.numecuen,p.nombCuen, m.desccomp, m.numecomp,m.debito,m.credito,m.detalle from mvt as m left join pl as p on m.numecuen=p.numecuen left join tc as t on m.cedulanit=t.cedulanit where m.NumeCuen<='1105' and m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen
;;
select m.descdocu,m.numedocu,m.fecha,m.cedulanit,t.nombre,m.numecuen,p.nombCuen, m.desccomp, m.numecomp,m.debito,m.credito,m.detalle from mvt as m left join pl as p on m.numecuen=p.numecuen left join tc as t on m.cedulanit=t.cedulanit where m.NumeCuen>='1105' and m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen
;;
select m.descdocu,m.numedocu,m.fecha,m.cedulanit,t.nombre,m.numecuen,p.nombCuen, m.desccomp, m.numecomp,m.debito,m.credito,m.detalle from mvt as m left join pl as p on m.numecuen=p.numecuen left join tc as t on m.cedulanit=t.cedulanit where m.NumeCuen>='1105' and m.NumeCuen<='1105' and m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen
;;
select min(Credito), max(Credito) from baltempestados
;;
select min(Debito), max(Debito) from baltempestados
;;
select min(NuevoCredito), max(NuevoCredito) from baltempestados
;;
select min(NuevoDebito), max(NuevoDebito) from baltempestados
;;
select min(Nuevosaldo), max(Nuevosaldo) from baltempestados
;;
select min(Pasasaldo), max(Pasasaldo) from baltempestados
;;
select min(SaldoCredito), max(SaldoCredito) from baltempestados
;;
select min(SaldoDebito), max(SaldoDebito) from baltempestados
;;
select mvt.CentCost, mvt.DescDocu, mvt.NumeDocu, mvt.numecuen, pl.nombcuen,Sum(encentavos(mvt.Debito))/100.0 as Total from mvt,pl where Centcost is not null and Fecha>="02/01/2026" and Fecha<="02/28/2026" and mvt.numecuen=pl.numecuen group by CentCost,DescDocu,numeDocu,numecuen,nombcuen
;;
select mvt.Centcost, mvt.DescDocu, mvt.NumeDocu,mvt.numecuen, pl.nombcuen,Sum(encentavos(mvt.Debito))/100.0 as Total from mvt,pl where CentCost='ADM' and Fecha>="02/01/2026" and Fecha<="02/28/2026" and pl.numecuen=mvt.numecuen group by CentCost,DescDocu,NumeDocu,numecuen, nombcuen
;;
select mvt.Centcost, mvt.DescDocu, mvt.NumeDocu,mvt.numecuen, pl.nombcuen,Sum(encentavos(mvt.Debito))/100.0 as Total from mvt,pl where CentCost='VEN' and Fecha>="03/01/2026" and Fecha<="03/31/2026" and pl.numecuen=mvt.numecuen group by CentCost,DescDocu,NumeDocu,numecuen, nombcuen
;;
select nArticulo from articulos where iArticulo='P01'
;;
select nAstoProg from asientosProgCfg where (descdocu='OP' or descdocu='_OP') and iAstoProg=7
;;
select ncuenta from plppto where icuenta='G' and tipoCuenta='E'
;;
select nombcuen from baltempestados
;;
select nombcuen from pl where numeCuen=''
;;
select nombcuen from pl where numeCuen='x'' or ''1''=''1'
;;
select nombre from TC where cedulaNit=''
;;
select numeCuen from asientosProg where iAstoProg=1
;;
select numecuen from mvt where descdocu='CE' and numedocu=''
;;
select numecuen from mvt where descdocu='CE' and numedocu='A''1'
;;
select numecuen from pl where numeCuen like '1105%' escape '\'
;;
select numecuen from pl where numeCuen like '99''05%' escape '\'
;;
select numecuen, sum(encentavos(debito)) as Debito, sum(encentavos(credito)) as Credito from mvt group by numecuen
;;
select numecuen, sum(encentavos(debito)) as Debito, sum(encentavos(credito)) as Credito from mvt where fecha <'06/01/2026' group by numecuen
;;
select numecuen, sum(encentavos(debito)) as Debito, sum(encentavos(credito)) as Credito from mvt where fecha >='01/01/2026' and fecha<='01/31/2026' group by numecuen
;;
select numecuen,Fecha , detalle, CedulaNit ,nombre, DescDocu, NumeDocu, DescComp , NumeComp , Debito, Credito from mvt left join tc on mvt.cedulanit=tc.cedulanit where NumeCuen like '11%' escape '\' and Fecha>="01/01/2026" and Fecha<="01/31/2026" order by numecuen,Fecha, descdocu,numedocu,DescComp,numeComp
;;
select numecuen,Fecha , detalle, CedulaNit ,nombre, DescDocu, NumeDocu, DescComp , NumeComp , Debito, Credito from mvt left join tc on mvt.cedulanit=tc.cedulanit where NumeCuen like '9%' escape '\' and Fecha>="01/02/2026" and Fecha<="01/31/2026" order by numecuen,Fecha, descdocu,numedocu,DescComp,numeComp
;;
select numecuen,nombcuen from pl where numecuen in (select numecuen from mvt) order by numecuen
;;
select numedocu from mvtMaestro where descDocu='NC' order by numedocu
;;
select pl.nombcuen as nombcuen, mvt.numecuen as numecuen, mvt.debito as debito, mvt.credito as credito from Mvt left join pl on mvt.numecuen=pl.numecuen where DescDocu='_OP' and numeDocu='4' order by mvt.numecuen desc
;;
select requiereTercero, nAstoProg from asientosProgCfg where iAstoProg=2
;;
select rubro as rubro, 0 as parte, sum(encentavos(credito)) as total from mvt where rubro in (select p.icuenta from plPpto as p where p.tipoCuenta='I') and fecha<='02/28/2026' and fecha>='01/01/1900' group by rubro union all select rubro as rubro, 1 as parte, sum(encentavos(debito)) as total from mvt where rubro in (select p.icuenta from plPpto as p where p.tipoCuenta='I') and fecha<='02/28/2026' and fecha>='01/01/1900' group by rubro
;;
select rubro from infPpto order by rubro
;;
select rubro,sum(encentavos(credito))/100.0 as ingreso from mvt where Fecha<'04/01/2026' and rubro is not null group by rubro
;;
select rubro,sum(encentavos(credito))/100.0 as ingreso from mvt where Fecha<='06/30/2026' and rubro is not null group by rubro
;;
select rubro,sum(encentavos(credito))/100.0 as ingreso from mvt where Fecha>='04/01/2026' and Fecha<='06/30/2026' and rubro is not null group by rubro
;;
select rubro,sum(encentavos(valor))/100.0 as valor from reintegros where fecha<='06/30/2026' and fecha>='04/01/2026' and rubro is not null group by rubro
;;
select rubroPptal, valor from certDispRubros where icd=3
;;
select rubroPptal, valor from mvtCertDisp where icd=1
;;
select substring(m.numecuen from 1 for 6) as numecuen, p.nombCuen, m.debito, m.credito, m.fecha,m.cedulanit from mvt as m left join pl as p on m.numeCuen=p.numeCuen where  m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen,m.fecha
;;
select substring(m.numecuen from 1 for 6) as numecuen, p.nombCuen, m.debito, m.credito, m.fecha,m.cedulanit from mvt as m left join pl as p on m.numeCuen=p.numeCuen where m.NumeCuen<='1105' and  m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen,m.fecha
;;
select substring(m.numecuen from 1 for 6) as numecuen, p.nombCuen, m.debito, m.credito, m.fecha,m.cedulanit from mvt as m left join pl as p on m.numeCuen=p.numeCuen where m.NumeCuen>='11' and m.NumeCuen<='11' and  m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen,m.fecha
;;
select substring(m.numecuen from 1 for 6) as numecuen, p.nombCuen, m.debito, m.credito, m.fecha,m.cedulanit from mvt as m left join pl as p on m.numeCuen=p.numeCuen where m.NumeCuen>='9' and  m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen,m.fecha
;;
select sum(case when Fecha<"01/01/2026" then Cantidad end) as Vienen, sum(case when Cantidad>0 and Fecha>="01/01/2026" and Fecha<="12/31/2026" then Cantidad end) as Entradas, sum(case when Cantidad<0 and Fecha>="01/01/2026" and Fecha<="12/31/2026" then Cantidad end) as Salidas, sum(case when Fecha<="12/31/2026" then Cantidad end) as Saldo from mvt where NumeCuen like '11\_5%' escape '\' and NumeCuen>='11_5' and NumeCuen<'11_6'
;;
select sum(case when Fecha<"02/01/2026" then Cantidad end) as Vienen, sum(case when Cantidad>0 and Fecha>="02/01/2026" and Fecha<="02/28/2026" then Cantidad end) as Entradas, sum(case when Cantidad<0 and Fecha>="02/01/2026" and Fecha<="02/28/2026" then Cantidad end) as Salidas, sum(case when Fecha<="02/28/2026" then Cantidad end) as Saldo from mvt where NumeCuen like '1105%' escape '\' and NumeCuen>='1105' and NumeCuen<'1106'
;;
select sum(case when Fecha<"04/01/2026" then Cantidad end) as Vienen, sum(case when Cantidad>0 and Fecha>="04/01/2026" and Fecha<="04/30/2026" then Cantidad end) as Entradas, sum(case when Cantidad<0 and Fecha>="04/01/2026" and Fecha<="04/30/2026" then Cantidad end) as Salidas, sum(case when Fecha<="04/30/2026" then Cantidad end) as Saldo from mvt where NumeCuen like '1105%' escape '\' and NumeCuen>='1105' and NumeCuen<'1106'
;;
select sum(encentavos(a.egreso)) as aprobado from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal) where icuenta='A' and b.fecha<='03/14/2026' and b.fecha>='01/01/2026'
;;
select sum(encentavos(a.ingreso)) as aprobado from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal) where icuenta='1.8' and b.fecha<='03/14/2026' and b.fecha>='01/01/2026'
;;
select sum(encentavos(cdr.valor)) as total from certDispRubros as cdr join mvtCertDisp as cdp on cdp.icd=cdr.icd where cdr.rubroPptal='A' and cdp.fechaExped>='01/01/1980' and cdp.fechaExped<='03/31/2026' union all select sum(encentavos(cdp.valor)) as total from mvtCertDisp as cdp where cdp.rubroPptal='A' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and cdp.fechaExped>='01/01/1980' and cdp.fechaExped<='03/31/2026'
;;
select Sum(encentavos(coalesce(Debito,0))-encentavos(coalesce(Credito,0)))/100.0 as SA from mvt where CedulaNIT='800' and NumeCuen= '1105' and Fecha<"01/01/2026"
;;
select sum(encentavos(credito)) as sumaCred, sum(encentavos(debito)) as sumaDeb from mvt where rubro='1.8' and fecha<='03/14/2026' and fecha>='01/01/2026'
;;
select Sum(encentavos(Debito))/100.0 as Deb, Sum(encentavos(Credito))/100.0 as Cred from mvt where NumeCuen like '24%' escape '\' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select sum(encentavos(debito))/100.0 as debito, sum(encentavos(credito))/100.0 as credito from asientos
;;
select Sum(encentavos(Debito))/100.0 as Debito, Sum(encentavos(Credito))/100.0 as Credito from balTempEstados
;;
select Sum(encentavos(Debito))/100.0 as Debito, Sum(encentavos(Credito))/100.0 as Credito from balTempEstados where numecuen like '_'
;;
select Sum(encentavos(Debito))/100.0 as Debito, Sum(encentavos(Credito))/100.0 as Credito from mvt where CedulaNIT='800' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select Sum(encentavos(Debito))/100.0 as Debito, Sum(encentavos(Credito))/100.0 as Credito from mvt where CedulaNIT='800' and NumeCuen= '1105' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select Sum(encentavos(Debito))/100.0 as Debito, Sum(encentavos(Credito))/100.0 as Credito from mvt where NumeCuen like '11%' escape '\' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select Sum(encentavos(Debito))/100.0 as sumDeb, sum(encentavos(Credito))/100.0 as sumCre from mvt where NumeCuen like '11%' escape '\' and Fecha<'01/01/2026'
;;
select Sum(encentavos(debito))/100.0 as sumDebito, sum(encentavos(credito))/100.0 as sumCredito from mvt where (Fecha>="01/01/2026" and Fecha<="01/31/2026" ) or fecha is null
;;
select Sum(encentavos(debito))/100.0 as sumDebito, sum(encentavos(credito))/100.0 as sumCredito from mvt where (Fecha>="03/01/2026" and Fecha<="03/31/2026" ) or fecha is null
;;
select Sum(encentavos(debito))/100.0 as sumDebito, sum(encentavos(credito))/100.0 as sumCredito from mvt where DescDocu='NC' and ((Fecha>="01/01/2026" and Fecha<="01/31/2026") or fecha is null)
;;
select Sum(encentavos(Debito))/100.0 as Total from mvt where Centcost is not null and Fecha>="02/01/2026" and Fecha<="02/28/2026"
;;
select Sum(encentavos(Debito))/100.0 as Total from mvt where CentCost='ADM' and Fecha>="02/01/2026" and Fecha<="02/28/2026"
;;
select Sum(encentavos(Debito))/100.0 as Total from mvt where DescComp='FAC' and Fecha>="01/01/2026" and Fecha<="02/28/2026"
;;
select Sum(encentavos(Debito))/100.0 as Total from mvt where DescComp='O''' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select Sum(encentavos(Debito))/100.0 as Total from mvt where Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select sum(encentavos(ingreso))/100.0 as ingreso, sum(encentavos(egreso))/100.0 as egreso from asientoPptal
;;
select Sum(encentavos(nuevoDebito))/100.0 as saldoDebNue,Sum(encentavos(nuevoCredito))/100.0 as saldoCreNue from balTempEstados
;;
select Sum(encentavos(nuevoDebito))/100.0 as saldoDebNue,Sum(encentavos(nuevoCredito))/100.0 as saldoCreNue from balTempEstados where numecuen like '_'
;;
select Sum(encentavos(saldoDebito))/100.0as saldoDebito,Sum(encentavos(saldoCredito))/100.0 as saldoCredito from balTempEstados
;;
select Sum(encentavos(saldoDebito))/100.0as saldoDebito,Sum(encentavos(saldoCredito))/100.0 as saldoCredito from balTempEstados where numecuen like '_'
;;
select sum(encentavos(subtotal))/100.0 as total, sum(subtotal) as bruto from ordenSumiTrabajo
;;
select sum(encentavos(valor)) as total from mvtOrdenPago where irp=1
;;
select sum(encentavos(valor)) as total from mvtRegpptal where icd=1
;;
select sum(encentavos(valor))/100.0 as suma from mvtOrdenPago where irp=0
;;
select sum(encentavos(valor))/100.0 as sumaOP from mvtOrdenPago where iop in (1)
;;
select sum(encentavos(valor))/100.0 as total from certdisprubros as a where rubropptal like '%'
;;
select sum(encentavos(valor))/100.0 as total from mvtcertdisp as a where rubropptal like '%' and not exists (select z.icd from certDispRubros as z where z.icd=a.icd)
;;
select sum(encentavos(valor))/100.0 as total from mvtRegPptal where icd=0
;;
select tc.cedulanit, tc.nombre,mvt.numecuen,pl.nombcuen, sum(encentavos(mvt.Debito))/100.0 as Debitos, sum(encentavos(mvt.Credito))/100.0 as Creditos from mvt join tc on mvt.cedulanit=tc.cedulanit left join pl on pl.numecuen=mvt.numecuen where mvt.numeCuen like '24%' escape '\' and mvt.Fecha>="01/01/2026" and mvt.Fecha<="01/31/2026" group by tc.nombre,tc.cedulanit,mvt.numecuen,pl.nombcuen order by mvt.numecuen,tc.nombre
;;
select tc.cedulanit, tc.nombre,mvt.numecuen,pl.nombcuen, sum(encentavos(mvt.Debito))/100.0 as Debitos, sum(encentavos(mvt.Credito))/100.0 as Creditos from mvt join tc on mvt.cedulanit=tc.cedulanit left join pl on pl.numecuen=mvt.numecuen where mvt.numeCuen like '2408%' escape '\' and mvt.Fecha>="01/01/2026" and mvt.Fecha<="01/31/2026" group by tc.nombre,tc.cedulanit,mvt.numecuen,pl.nombcuen having coalesce(sum(encentavos(mvt.Debito)),0)<>coalesce(sum(encentavos(mvt.Credito)),0) order by mvt.numecuen,tc.nombre
;;
select valor from mvtcertdisp where icd=2
;;
select valor from mvtRegPptal where irp=3
;;
update asientosProg set rubro='1.5.1' where rubro='2.3.3'
;;
update baltempestados set Credito=Credito-Debito, Debito=0 where numecuen like '4%'
;;
update baltempestados set Debito=Debito-Credito, Credito=0 where numecuen not like '4%'
;;
update certDispRubros set rubroPptal='1.5' where rubroPptal='2.3.3'
;;
update infPpto set adicionado=case rubro when '1.2.05' then 200000 when '2.1.1.01' then 200000 else adicionado end, apropiado=case rubro when '1.2.05' then 1000000 when '2.1.1.01' then 600000 when '2.3.2' then 400000 else apropiado end where rubro in ('1.2.05','2.1.1.01','2.3.2')
;;
update infPpto set adicionado=case rubro when 'A' then 200 else adicionado end, apropiado=case rubro when 'A' then 1000 when 'B' then 1000 when 'C' then 400.25 when 'I1' then 5000.75 else apropiado end, reducido=case rubro when 'I1' then 0.75 else reducido end, trasladomas=case rubro when 'A' then 0 when 'B' then 250.5 else trasladomas end, trasladomenos=case rubro when 'A' then 250.5 when 'B' then 0 else trasladomenos end where rubro in ('A','B','C','I1')
;;
update infPpto set adicionado=case rubro when 'A' then 200 else adicionado end, apropiado=case rubro when 'A' then 1000 when 'B' then 1000 when 'C' then 400.25 when 'I1' then 5000.75 when 'X''1' then 1234.56 else apropiado end, reducido=case rubro when 'I1' then 0.75 else reducido end, trasladomas=case rubro when 'A' then 0 when 'B' then 250.5 when 'X''1' then -10.25 else trasladomas end, trasladomenos=case rubro when 'A' then 250.5 when 'B' then 0 when 'X''1' then 0 else trasladomenos end where rubro in ('A','B','C','I1','X''1')
;;
update infPpto set adicionado=case rubro when 'G10' then 100 when 'G11' then 110 when 'G12' then 120 when 'G13' then 130 when 'G14' then 140 when 'G15' then 150 when 'G16' then 160 when 'G17' then 170 when 'G18' then 180 when 'G19' then 190 when 'G20' then 200 when 'G21' then 210 when 'G22' then 220 when 'G23' then 230 when 'G24' then 240 when 'G25' then 250 when 'G26' then 260 when 'G27' then 270 when 'G28' then 280 when 'G29' then 290 when 'G30' then 300 when 'G31' then 310 when 'G32' then 320 when 'G33' then 330 when 'G34' then 340 when 'G35' then 350 when 'G36' then 360 when 'G37' then 370 when 'G38' then 380 when 'G39' then 390 when 'G40' then 400 when 'G41' then 410 when 'G42' then 420 when 'G43' then 430 when 'G44' then 440 when 'G45' then 450 when 'G46' then 460 when 'G47' then 470 when 'G48' then 480 when 'G49' then 490 when 'G50' then 500 when 'G51' then 510 when 'G52' then 520 when 'G53' then 530 when 'G54' then 540 when 'G55' then 550 when 'G56' then 560 when 'G57' then 570 when 'G58' then 580 when 'G59' then 590 when 'G60' then 600 when 'G61' then 610 when 'G62' then 620 when 'G63' then 630 when 'G64' then 640 when 'G65' then 650 when 'G66' then 660 when 'G67' then 670 when 'G68' then 680 when 'G69' then 690 when 'R10' then 100 when 'R11' then 110 when 'R12' then 120 when 'R13' then 130 when 'R14' then 140 when 'R15' then 150 when 'R16' then 160 when 'R17' then 170 when 'R18' then 180 when 'R19' then 190 when 'R20' then 200 when 'R21' then 210 when 'R22' then 220 when 'R23' then 230 when 'R24' then 240 when 'R25' then 250 when 'R26' then 260 when 'R27' then 270 when 'R28' then 280 when 'R29' then 290 when 'R30' then 300 when 'R31' then 310 when 'R32' then 320 when 'R33' then 330 when 'R34' then 340 when 'R35' then 350 when 'R36' then 360 when 'R37' then 370 when 'R38' then 380 when 'R39' then 390 when 'R40' then 400 when 'R41' then 410 when 'R42' then 420 when 'R43' then 430 when 'R44' then 440 when 'R45' then 450 when 'R46' then 460 when 'R47' then 470 else adicionado end, apropiado=case rubro when 'G' then 1000 when 'R' then 5000 else apropiado end where rubro in ('G','G10','G11','G12','G13','G14','G15','G16','G17','G18','G19','G20','G21','G22','G23','G24','G25','G26','G27','G28','G29','G30','G31','G32','G33','G34','G35','G36','G37','G38','G39','G40','G41','G42','G43','G44','G45','G46','G47','G48','G49','G50','G51','G52','G53','G54','G55','G56','G57','G58','G59','G60','G61','G62','G63','G64','G65','G66','G67','G68','G69','R','R10','R11','R12','R13','R14','R15','R16','R17','R18','R19','R20','R21','R22','R23','R24','R25','R26','R27','R28','R29','R30','R31','R32','R33','R34','R35','R36','R37','R38','R39','R40','R41','R42','R43','R44','R45','R46','R47')
;;
update infPpto set adicionado=case rubro when 'R48' then 480 when 'R49' then 490 when 'R50' then 500 when 'R51' then 510 when 'R52' then 520 when 'R53' then 530 when 'R54' then 540 when 'R55' then 550 when 'R56' then 560 when 'R57' then 570 when 'R58' then 580 when 'R59' then 590 when 'R60' then 600 when 'R61' then 610 when 'R62' then 620 when 'R63' then 630 when 'R64' then 640 when 'R65' then 650 when 'R66' then 660 when 'R67' then 670 when 'R68' then 680 when 'R69' then 690 else adicionado end, apropiado=case rubro when 'S' then 700 when 'T' then 100 else apropiado end where rubro in ('R48','R49','R50','R51','R52','R53','R54','R55','R56','R57','R58','R59','R60','R61','R62','R63','R64','R65','R66','R67','R68','R69','S','T')
;;
update infPpto set apropiado=case rubro when 'A' then 9000 when 'B' then 9000 when 'C' then 9000 when 'D' then 9000 when 'E' then 10 else apropiado end where rubro in ('A','B','C','D','E')
;;
update infPpto set apropiado=case rubro when 'G' then 1000 when 'R' then 5000 when 'S' then 700 else apropiado end where rubro in ('G','R','S')
;;
update infPpto set apropiado=case rubro when 'G' then 1000 when 'R' then 5000 when 'S' then 700 when 'T' then 100 else apropiado end where rubro in ('G','R','S','T')
;;
update infPpto set apropiadoreal=0,apropiado=0,adicionado=0,reducido=0,trasladomas=0,trasladomenos=0,cdpAntes=0,cdpMvt =0
;;
update infPpto set apropiadoreal=apropiado+adicionado-reducido+trasladomas-trasladomenos
;;
update infPpto set cdpantes=case rubro when '2.7.1' then 0 else cdpantes end, cdphastafecha=case rubro when '2.7.1' then 250 else cdphastafecha end, cdpmvt=case rubro when '2.7.1' then 250 else cdpmvt end, cpantes=case rubro when '2.7.1' then 0 else cpantes end, cphastafecha=case rubro when '2.7.1' then 0 else cphastafecha end, cpmvt=case rubro when '2.7.1' then 0 else cpmvt end, odpantes=case rubro when '2.7.1' then 0 else odpantes end, odphastafecha=case rubro when '2.7.1' then 0 else odphastafecha end, odpmvt=case rubro when '2.7.1' then 0 else odpmvt end, rpantes=case rubro when '2.7.1' then 0 else rpantes end, rphastafecha=case rubro when '2.7.1' then 0 else rphastafecha end, rpmvt=case rubro when '2.7.1' then 0 else rpmvt end where rubro in ('2.7.1')
;;
update infPpto set cdpantes=case rubro when 'A' then 0 when 'B' then 300 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else cdpantes end, cdphastafecha=case rubro when 'A' then 300 when 'B' then 300 when 'C' then 0 when 'I1' then 0 when 'X''1' then 34.56 else cdphastafecha end, cdpmvt=case rubro when 'A' then 300 when 'B' then 0 when 'C' then 0 when 'I1' then 0 when 'X''1' then 34.56 else cdpmvt end, cpantes=case rubro when 'A' then 0 when 'B' then 0 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else cpantes end, cphastafecha=case rubro when 'A' then 0 when 'B' then 20 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else cphastafecha end, cpmvt=case rubro when 'A' then 0 when 'B' then 20 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else cpmvt end, odpantes=case rubro when 'A' then 0 when 'B' then 20 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else odpantes end, odphastafecha=case rubro when 'A' then 60 when 'B' then 20 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else odphastafecha end, odpmvt=case rubro when 'A' then 60 when 'B' then 0 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else odpmvt end, rpantes=case rubro when 'A' then 0 when 'B' then 120 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else rpantes end, rphastafecha=case rubro when 'A' then 100 when 'B' then 120 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else rphastafecha end, rpmvt=case rubro when 'A' then 100 when 'B' then 0 when 'C' then 0 when 'I1' then 0 when 'X''1' then 0 else rpmvt end where rubro in ('A','B','C','I1','X''1')
;;
update infPpto set cdpantes=case rubro when 'A' then 1000 when 'B' then 350.1 when 'C' then 0 when 'D' then 349.9 when 'E' then 0 else cdpantes end, cdphastafecha=case rubro when 'A' then 1100 when 'B' then 550.1 when 'C' then 650 when 'D' then 299.9 when 'E' then 0 else cdphastafecha end, cdpmvt=case rubro when 'A' then 100 when 'B' then 200 when 'C' then 650 when 'D' then -50 when 'E' then 0 else cdpmvt end, cpantes=case rubro when 'A' then 300.11 when 'B' then 0 when 'C' then 0 when 'D' then 0 when 'E' then 0 else cpantes end, cphastafecha=case rubro when 'A' then 658.88 when 'B' then 669.91 when 'C' then 986.76 when 'D' then 468.09 when 'E' then 0 else cphastafecha end, cpmvt=case rubro when 'A' then 358.77 when 'B' then 669.91 when 'C' then 986.76 when 'D' then 468.09 when 'E' then 0 else cpmvt end, odpantes=case rubro when 'A' then 300.11 when 'B' then 125.41 when 'C' then 0 when 'D' then 125.34 when 'E' then 0 else odpantes end, odphastafecha=case rubro when 'A' then 549.72 when 'B' then 224.17 when 'C' then 316.29 when 'D' then 145.34 when 'E' then 0 else odphastafecha end, odpmvt=case rubro when 'A' then 249.61 when 'B' then 98.76 when 'C' then 316.29 when 'D' then 20 when 'E' then 0 else odpmvt end, rpantes=case rubro when 'A' then 800.33 when 'B' then 300.09 when 'C' then 0 when 'D' then 299.91 when 'E' then 0 else rpantes end, rphastafecha=case rubro when 'A' then 889.23 when 'B' then 477.89 when 'C' then 553.4 when 'D' then 319.91 when 'E' then 0 else rphastafecha end, rpmvt=case rubro when 'A' then 88.9 when 'B' then 177.8 when 'C' then 553.4 when 'D' then 20 when 'E' then 0 else rpmvt end where rubro in ('A','B','C','D','E')
;;
update infPpto set cdpantes=case rubro when 'G' then 200 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else cdpantes end, cdphastafecha=case rubro when 'G' then 500 when 'G10' then 10 when 'G11' then 11 when 'G12' then 12 when 'G13' then 13 when 'G14' then 14 when 'G15' then 15 when 'G16' then 16 when 'G17' then 17 when 'G18' then 18 when 'G19' then 19 when 'G20' then 20 when 'G21' then 21 when 'G22' then 22 when 'G23' then 23 when 'G24' then 24 when 'G25' then 25 when 'G26' then 26 when 'G27' then 27 when 'G28' then 28 when 'G29' then 29 when 'G30' then 30 when 'G31' then 31 when 'G32' then 32 when 'G33' then 33 when 'G34' then 34 when 'G35' then 35 when 'G36' then 36 when 'G37' then 37 when 'G38' then 38 when 'G39' then 39 when 'G40' then 40 when 'G41' then 41 when 'G42' then 42 when 'G43' then 43 when 'G44' then 44 when 'G45' then 45 when 'G46' then 46 when 'G47' then 47 when 'G48' then 48 when 'G49' then 49 when 'G50' then 50 when 'G51' then 51 when 'G52' then 52 when 'G53' then 53 when 'G54' then 54 when 'G55' then 55 when 'G56' then 56 when 'G57' then 57 when 'G58' then 58 when 'G59' then 59 when 'G60' then 60 when 'G61' then 61 when 'G62' then 62 when 'G63' then 63 when 'G64' then 64 when 'G65' then 65 when 'G66' then 66 when 'G67' then 67 when 'G68' then 68 when 'G69' then 69 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else cdphastafecha end, cdpmvt=case rubro when 'G' then 300 when 'G10' then 10 when 'G11' then 11 when 'G12' then 12 when 'G13' then 13 when 'G14' then 14 when 'G15' then 15 when 'G16' then 16 when 'G17' then 17 when 'G18' then 18 when 'G19' then 19 when 'G20' then 20 when 'G21' then 21 when 'G22' then 22 when 'G23' then 23 when 'G24' then 24 when 'G25' then 25 when 'G26' then 26 when 'G27' then 27 when 'G28' then 28 when 'G29' then 29 when 'G30' then 30 when 'G31' then 31 when 'G32' then 32 when 'G33' then 33 when 'G34' then 34 when 'G35' then 35 when 'G36' then 36 when 'G37' then 37 when 'G38' then 38 when 'G39' then 39 when 'G40' then 40 when 'G41' then 41 when 'G42' then 42 when 'G43' then 43 when 'G44' then 44 when 'G45' then 45 when 'G46' then 46 when 'G47' then 47 when 'G48' then 48 when 'G49' then 49 when 'G50' then 50 when 'G51' then 51 when 'G52' then 52 when 'G53' then 53 when 'G54' then 54 when 'G55' then 55 when 'G56' then 56 when 'G57' then 57 when 'G58' then 58 when 'G59' then 59 when 'G60' then 60 when 'G61' then 61 when 'G62' then 62 when 'G63' then 63 when 'G64' then 64 when 'G65' then 65 when 'G66' then 66 when 'G67' then 67 when 'G68' then 68 when 'G69' then 69 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else cdpmvt end where rubro in ('G','G10','G11','G12','G13','G14','G15','G16','G17','G18','G19','G20','G21','G22','G23','G24','G25','G26','G27','G28','G29','G30','G31','G32','G33','G34','G35','G36','G37','G38','G39','G40','G41','G42','G43','G44','G45','G46','G47','G48','G49','G50','G51','G52','G53','G54','G55','G56','G57','G58','G59','G60','G61','G62','G63','G64','G65','G66','G67','G68','G69','R','R10','R11','R12','R13','R14','R15','R16','R17','R18','R19','R20','R21','R22','R23','R24','R25','R26','R27','R28','R29','R30','R31','R32','R33','R34','R35','R36','R37','R38','R39','R40','R41','R42','R43','R44','R45','R46','R47')
;;
update infPpto set cdpantes=case rubro when 'G' then 200 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else cdpantes end, cdphastafecha=case rubro when 'G' then 500 when 'G10' then 10 when 'G11' then 11 when 'G12' then 12 when 'G13' then 13 when 'G14' then 14 when 'G15' then 15 when 'G16' then 16 when 'G17' then 17 when 'G18' then 18 when 'G19' then 19 when 'G20' then 20 when 'G21' then 21 when 'G22' then 22 when 'G23' then 23 when 'G24' then 24 when 'G25' then 25 when 'G26' then 26 when 'G27' then 27 when 'G28' then 28 when 'G29' then 29 when 'G30' then 30 when 'G31' then 31 when 'G32' then 32 when 'G33' then 33 when 'G34' then 34 when 'G35' then 35 when 'G36' then 36 when 'G37' then 37 when 'G38' then 38 when 'G39' then 39 when 'G40' then 40 when 'G41' then 41 when 'G42' then 42 when 'G43' then 43 when 'G44' then 44 when 'G45' then 45 when 'G46' then 46 when 'G47' then 47 when 'G48' then 48 when 'G49' then 49 when 'G50' then 50 when 'G51' then 51 when 'G52' then 52 when 'G53' then 53 when 'G54' then 54 when 'G55' then 55 when 'G56' then 56 when 'G57' then 57 when 'G58' then 58 when 'G59' then 59 when 'G60' then 60 when 'G61' then 61 when 'G62' then 62 when 'G63' then 63 when 'G64' then 64 when 'G65' then 65 when 'G66' then 66 when 'G67' then 67 when 'G68' then 68 when 'G69' then 69 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else cdphastafecha end, cdpmvt=case rubro when 'G' then 300 when 'G10' then 10 when 'G11' then 11 when 'G12' then 12 when 'G13' then 13 when 'G14' then 14 when 'G15' then 15 when 'G16' then 16 when 'G17' then 17 when 'G18' then 18 when 'G19' then 19 when 'G20' then 20 when 'G21' then 21 when 'G22' then 22 when 'G23' then 23 when 'G24' then 24 when 'G25' then 25 when 'G26' then 26 when 'G27' then 27 when 'G28' then 28 when 'G29' then 29 when 'G30' then 30 when 'G31' then 31 when 'G32' then 32 when 'G33' then 33 when 'G34' then 34 when 'G35' then 35 when 'G36' then 36 when 'G37' then 37 when 'G38' then 38 when 'G39' then 39 when 'G40' then 40 when 'G41' then 41 when 'G42' then 42 when 'G43' then 43 when 'G44' then 44 when 'G45' then 45 when 'G46' then 46 when 'G47' then 47 when 'G48' then 48 when 'G49' then 49 when 'G50' then 50 when 'G51' then 51 when 'G52' then 52 when 'G53' then 53 when 'G54' then 54 when 'G55' then 55 when 'G56' then 56 when 'G57' then 57 when 'G58' then 58 when 'G59' then 59 when 'G60' then 60 when 'G61' then 61 when 'G62' then 62 when 'G63' then 63 when 'G64' then 64 when 'G65' then 65 when 'G66' then 66 when 'G67' then 67 when 'G68' then 68 when 'G69' then 69 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else cdpmvt end, cpantes=case rubro when 'G' then 0 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else cpantes end, cphastafecha=case rubro when 'G' then 0 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else cphastafecha end, cpmvt=case rubro when 'G' then 0 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else cpmvt end, odpantes=case rubro when 'G' then 0 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else odpantes end, odphastafecha=case rubro when 'G' then 0 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else odphastafecha end, odpmvt=case rubro when 'G' then 0 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else odpmvt end, rpantes=case rubro when 'G' then 0 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else rpantes end, rphastafecha=case rubro when 'G' then 0 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else rphastafecha end, rpmvt=case rubro when 'G' then 0 when 'G10' then 0 when 'G11' then 0 when 'G12' then 0 when 'G13' then 0 when 'G14' then 0 when 'G15' then 0 when 'G16' then 0 when 'G17' then 0 when 'G18' then 0 when 'G19' then 0 when 'G20' then 0 when 'G21' then 0 when 'G22' then 0 when 'G23' then 0 when 'G24' then 0 when 'G25' then 0 when 'G26' then 0 when 'G27' then 0 when 'G28' then 0 when 'G29' then 0 when 'G30' then 0 when 'G31' then 0 when 'G32' then 0 when 'G33' then 0 when 'G34' then 0 when 'G35' then 0 when 'G36' then 0 when 'G37' then 0 when 'G38' then 0 when 'G39' then 0 when 'G40' then 0 when 'G41' then 0 when 'G42' then 0 when 'G43' then 0 when 'G44' then 0 when 'G45' then 0 when 'G46' then 0 when 'G47' then 0 when 'G48' then 0 when 'G49' then 0 when 'G50' then 0 when 'G51' then 0 when 'G52' then 0 when 'G53' then 0 when 'G54' then 0 when 'G55' then 0 when 'G56' then 0 when 'G57' then 0 when 'G58' then 0 when 'G59' then 0 when 'G60' then 0 when 'G61' then 0 when 'G62' then 0 when 'G63' then 0 when 'G64' then 0 when 'G65' then 0 when 'G66' then 0 when 'G67' then 0 when 'G68' then 0 when 'G69' then 0 when 'R' then 0 when 'R10' then 0 when 'R11' then 0 when 'R12' then 0 when 'R13' then 0 when 'R14' then 0 when 'R15' then 0 when 'R16' then 0 when 'R17' then 0 when 'R18' then 0 when 'R19' then 0 when 'R20' then 0 when 'R21' then 0 when 'R22' then 0 when 'R23' then 0 when 'R24' then 0 when 'R25' then 0 when 'R26' then 0 when 'R27' then 0 when 'R28' then 0 when 'R29' then 0 when 'R30' then 0 when 'R31' then 0 when 'R32' then 0 when 'R33' then 0 when 'R34' then 0 when 'R35' then 0 when 'R36' then 0 when 'R37' then 0 when 'R38' then 0 when 'R39' then 0 when 'R40' then 0 when 'R41' then 0 when 'R42' then 0 when 'R43' then 0 when 'R44' then 0 when 'R45' then 0 when 'R46' then 0 when 'R47' then 0 else rpmvt end where rubro in ('G','G10','G11','G12','G13','G14','G15','G16','G17','G18','G19','G20','G21','G22','G23','G24','G25','G26','G27','G28','G29','G30','G31','G32','G33','G34','G35','G36','G37','G38','G39','G40','G41','G42','G43','G44','G45','G46','G47','G48','G49','G50','G51','G52','G53','G54','G55','G56','G57','G58','G59','G60','G61','G62','G63','G64','G65','G66','G67','G68','G69','R','R10','R11','R12','R13','R14','R15','R16','R17','R18','R19','R20','R21','R22','R23','R24','R25','R26','R27','R28','R29','R30','R31','R32','R33','R34','R35','R36','R37','R38','R39','R40','R41','R42','R43','R44','R45','R46','R47')
;;
update infPpto set cdpantes=case rubro when 'G' then 200 when 'R' then 0 when 'S' then 0 else cdpantes end, cdphastafecha=case rubro when 'G' then 500 when 'R' then 0 when 'S' then 0 else cdphastafecha end, cdpmvt=case rubro when 'G' then 300 when 'R' then 0 when 'S' then 0 else cdpmvt end where rubro in ('G','R','S')
;;
update infPpto set cdpantes=case rubro when 'G' then 200 when 'R' then 0 when 'S' then 0 else cdpantes end, cdphastafecha=case rubro when 'G' then 500 when 'R' then 0 when 'S' then 0 else cdphastafecha end, cdpmvt=case rubro when 'G' then 300 when 'R' then 0 when 'S' then 0 else cdpmvt end, cpantes=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 else cpantes end, cphastafecha=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 else cphastafecha end, cpmvt=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 else cpmvt end, odpantes=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 else odpantes end, odphastafecha=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 else odphastafecha end, odpmvt=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 else odpmvt end, rpantes=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 else rpantes end, rphastafecha=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 else rphastafecha end, rpmvt=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 else rpmvt end where rubro in ('G','R','S')
;;
update infPpto set cdpantes=case rubro when 'G' then 200 when 'R' then 0 when 'S' then 0 when 'T' then 0 else cdpantes end, cdphastafecha=case rubro when 'G' then 500 when 'R' then 0 when 'S' then 0 when 'T' then 0 else cdphastafecha end, cdpmvt=case rubro when 'G' then 300 when 'R' then 0 when 'S' then 0 when 'T' then 0 else cdpmvt end where rubro in ('G','R','S','T')
;;
update infPpto set cdpantes=case rubro when 'G' then 200 when 'R' then 0 when 'S' then 0 when 'T' then 0 else cdpantes end, cdphastafecha=case rubro when 'G' then 500 when 'R' then 0 when 'S' then 0 when 'T' then 0 else cdphastafecha end, cdpmvt=case rubro when 'G' then 300 when 'R' then 0 when 'S' then 0 when 'T' then 0 else cdpmvt end, cpantes=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 when 'T' then 0 else cpantes end, cphastafecha=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 when 'T' then 0 else cphastafecha end, cpmvt=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 when 'T' then 0 else cpmvt end, odpantes=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 when 'T' then 0 else odpantes end, odphastafecha=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 when 'T' then 0 else odphastafecha end, odpmvt=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 when 'T' then 0 else odpmvt end, rpantes=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 when 'T' then 0 else rpantes end, rphastafecha=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 when 'T' then 0 else rphastafecha end, rpmvt=case rubro when 'G' then 0 when 'R' then 0 when 'S' then 0 when 'T' then 0 else rpmvt end where rubro in ('G','R','S','T')
;;
update infPpto set cdpAntes=case rubro when 'R' then 1200 else cdpAntes end, disponibleCDP=case rubro when 'R' then apropiadoReal-cdpHastaFecha else disponibleCDP end where rubro in ('R')
;;
update infPpto set cdpAntes=case rubro when 'R' then 1200 when 'T' then -300 else cdpAntes end, disponibleCDP=case rubro when 'R' then apropiadoReal-cdpHastaFecha when 'T' then apropiadoReal-cdpHastaFecha else disponibleCDP end where rubro in ('R','T')
;;
update infPpto set cdpantes=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else cdpantes end, cdphastafecha=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else cdphastafecha end, cdpmvt=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else cdpmvt end where rubro in ('R48','R49','R50','R51','R52','R53','R54','R55','R56','R57','R58','R59','R60','R61','R62','R63','R64','R65','R66','R67','R68','R69','S','T')
;;
update infPpto set cdpantes=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else cdpantes end, cdphastafecha=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else cdphastafecha end, cdpmvt=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else cdpmvt end, cpantes=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else cpantes end, cphastafecha=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else cphastafecha end, cpmvt=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else cpmvt end, odpantes=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else odpantes end, odphastafecha=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else odphastafecha end, odpmvt=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else odpmvt end, rpantes=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else rpantes end, rphastafecha=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else rphastafecha end, rpmvt=case rubro when 'R48' then 0 when 'R49' then 0 when 'R50' then 0 when 'R51' then 0 when 'R52' then 0 when 'R53' then 0 when 'R54' then 0 when 'R55' then 0 when 'R56' then 0 when 'R57' then 0 when 'R58' then 0 when 'R59' then 0 when 'R60' then 0 when 'R61' then 0 when 'R62' then 0 when 'R63' then 0 when 'R64' then 0 when 'R65' then 0 when 'R66' then 0 when 'R67' then 0 when 'R68' then 0 when 'R69' then 0 when 'S' then 0 when 'T' then 0 else rpmvt end where rubro in ('R48','R49','R50','R51','R52','R53','R54','R55','R56','R57','R58','R59','R60','R61','R62','R63','R64','R65','R66','R67','R68','R69','S','T')
;;
update infPpto set cdpHastaFecha=case rubro when 'R' then 2000 else cdpHastaFecha end, disponibleCDP=case rubro when 'R' then apropiadoReal-(2000) else disponibleCDP end where rubro in ('R')
;;
update infPpto set cdpHastaFecha=case rubro when 'R' then 2000 when 'R10' then 10 when 'R11' then 11 when 'R12' then 12 when 'R13' then 13 when 'R14' then 14 when 'R15' then 15 when 'R16' then 16 when 'R17' then 17 when 'R18' then 18 when 'R19' then 19 when 'R20' then 20 when 'R21' then 21 when 'R22' then 22 when 'R23' then 23 when 'R24' then 24 when 'R25' then 25 when 'R26' then 26 when 'R27' then 27 when 'R28' then 28 when 'R29' then 29 when 'R30' then 30 when 'R31' then 31 when 'R32' then 32 when 'R33' then 33 when 'R34' then 34 when 'R35' then 35 when 'R36' then 36 when 'R37' then 37 when 'R38' then 38 when 'R39' then 39 when 'R40' then 40 when 'R41' then 41 when 'R42' then 42 when 'R43' then 43 when 'R44' then 44 when 'R45' then 45 when 'R46' then 46 when 'R47' then 47 when 'R48' then 48 when 'R49' then 49 when 'R50' then 50 when 'R51' then 51 when 'R52' then 52 when 'R53' then 53 when 'R54' then 54 when 'R55' then 55 when 'R56' then 56 when 'R57' then 57 when 'R58' then 58 when 'R59' then 59 when 'R60' then 60 when 'R61' then 61 when 'R62' then 62 when 'R63' then 63 when 'R64' then 64 when 'R65' then 65 when 'R66' then 66 when 'R67' then 67 when 'R68' then 68 when 'R69' then 69 when 'T' then -300 else cdpHastaFecha end, disponibleCDP=case rubro when 'R' then apropiadoReal-(2000) when 'R10' then apropiadoReal-(10) when 'R11' then apropiadoReal-(11) when 'R12' then apropiadoReal-(12) when 'R13' then apropiadoReal-(13) when 'R14' then apropiadoReal-(14) when 'R15' then apropiadoReal-(15) when 'R16' then apropiadoReal-(16) when 'R17' then apropiadoReal-(17) when 'R18' then apropiadoReal-(18) when 'R19' then apropiadoReal-(19) when 'R20' then apropiadoReal-(20) when 'R21' then apropiadoReal-(21) when 'R22' then apropiadoReal-(22) when 'R23' then apropiadoReal-(23) when 'R24' then apropiadoReal-(24) when 'R25' then apropiadoReal-(25) when 'R26' then apropiadoReal-(26) when 'R27' then apropiadoReal-(27) when 'R28' then apropiadoReal-(28) when 'R29' then apropiadoReal-(29) when 'R30' then apropiadoReal-(30) when 'R31' then apropiadoReal-(31) when 'R32' then apropiadoReal-(32) when 'R33' then apropiadoReal-(33) when 'R34' then apropiadoReal-(34) when 'R35' then apropiadoReal-(35) when 'R36' then apropiadoReal-(36) when 'R37' then apropiadoReal-(37) when 'R38' then apropiadoReal-(38) when 'R39' then apropiadoReal-(39) when 'R40' then apropiadoReal-(40) when 'R41' then apropiadoReal-(41) when 'R42' then apropiadoReal-(42) when 'R43' then apropiadoReal-(43) when 'R44' then apropiadoReal-(44) when 'R45' then apropiadoReal-(45) when 'R46' then apropiadoReal-(46) when 'R47' then apropiadoReal-(47) when 'R48' then apropiadoReal-(48) when 'R49' then apropiadoReal-(49) when 'R50' then apropiadoReal-(50) when 'R51' then apropiadoReal-(51) when 'R52' then apropiadoReal-(52) when 'R53' then apropiadoReal-(53) when 'R54' then apropiadoReal-(54) when 'R55' then apropiadoReal-(55) when 'R56' then apropiadoReal-(56) when 'R57' then apropiadoReal-(57) when 'R58' then apropiadoReal-(58) when 'R59' then apropiadoReal-(59) when 'R60' then apropiadoReal-(60) when 'R61' then apropiadoReal-(61) when 'R62' then apropiadoReal-(62) when 'R63' then apropiadoReal-(63) when 'R64' then apropiadoReal-(64) when 'R65' then apropiadoReal-(65) when 'R66' then apropiadoReal-(66) when 'R67' then apropiadoReal-(67) when 'R68' then apropiadoReal-(68) when 'R69' then apropiadoReal-(69) when 'T' then apropiadoReal-(-300) else disponibleCDP end where rubro in ('R','R10','R11','R12','R13','R14','R15','R16','R17','R18','R19','R20','R21','R22','R23','R24','R25','R26','R27','R28','R29','R30','R31','R32','R33','R34','R35','R36','R37','R38','R39','R40','R41','R42','R43','R44','R45','R46','R47','R48','R49','R50','R51','R52','R53','R54','R55','R56','R57','R58','R59','R60','R61','R62','R63','R64','R65','R66','R67','R68','R69','T')
;;
update infPpto set cdpHastaFecha=case rubro when 'R' then 2000 when 'T' then -300 else cdpHastaFecha end, disponibleCDP=case rubro when 'R' then apropiadoReal-(2000) when 'T' then apropiadoReal-(-300) else disponibleCDP end where rubro in ('R','T')
;;
update infPpto set cdpMvt=case rubro when 'R' then 800 else cdpMvt end, disponibleCDP=case rubro when 'R' then apropiadoReal-cdpHastaFecha else disponibleCDP end where rubro in ('R')
;;
update infPpto set cdpMvt=case rubro when 'R' then 800 when 'R10' then 10 when 'R11' then 11 when 'R12' then 12 when 'R13' then 13 when 'R14' then 14 when 'R15' then 15 when 'R16' then 16 when 'R17' then 17 when 'R18' then 18 when 'R19' then 19 when 'R20' then 20 when 'R21' then 21 when 'R22' then 22 when 'R23' then 23 when 'R24' then 24 when 'R25' then 25 when 'R26' then 26 when 'R27' then 27 when 'R28' then 28 when 'R29' then 29 when 'R30' then 30 when 'R31' then 31 when 'R32' then 32 when 'R33' then 33 when 'R34' then 34 when 'R35' then 35 when 'R36' then 36 when 'R37' then 37 when 'R38' then 38 when 'R39' then 39 when 'R40' then 40 when 'R41' then 41 when 'R42' then 42 when 'R43' then 43 when 'R44' then 44 when 'R45' then 45 when 'R46' then 46 when 'R47' then 47 when 'R48' then 48 when 'R49' then 49 when 'R50' then 50 when 'R51' then 51 when 'R52' then 52 when 'R53' then 53 when 'R54' then 54 when 'R55' then 55 when 'R56' then 56 when 'R57' then 57 when 'R58' then 58 when 'R59' then 59 when 'R60' then 60 when 'R61' then 61 when 'R62' then 62 when 'R63' then 63 when 'R64' then 64 when 'R65' then 65 when 'R66' then 66 when 'R67' then 67 when 'R68' then 68 when 'R69' then 69 else cdpMvt end, disponibleCDP=case rubro when 'R' then apropiadoReal-cdpHastaFecha when 'R10' then apropiadoReal-cdpHastaFecha when 'R11' then apropiadoReal-cdpHastaFecha when 'R12' then apropiadoReal-cdpHastaFecha when 'R13' then apropiadoReal-cdpHastaFecha when 'R14' then apropiadoReal-cdpHastaFecha when 'R15' then apropiadoReal-cdpHastaFecha when 'R16' then apropiadoReal-cdpHastaFecha when 'R17' then apropiadoReal-cdpHastaFecha when 'R18' then apropiadoReal-cdpHastaFecha when 'R19' then apropiadoReal-cdpHastaFecha when 'R20' then apropiadoReal-cdpHastaFecha when 'R21' then apropiadoReal-cdpHastaFecha when 'R22' then apropiadoReal-cdpHastaFecha when 'R23' then apropiadoReal-cdpHastaFecha when 'R24' then apropiadoReal-cdpHastaFecha when 'R25' then apropiadoReal-cdpHastaFecha when 'R26' then apropiadoReal-cdpHastaFecha when 'R27' then apropiadoReal-cdpHastaFecha when 'R28' then apropiadoReal-cdpHastaFecha when 'R29' then apropiadoReal-cdpHastaFecha when 'R30' then apropiadoReal-cdpHastaFecha when 'R31' then apropiadoReal-cdpHastaFecha when 'R32' then apropiadoReal-cdpHastaFecha when 'R33' then apropiadoReal-cdpHastaFecha when 'R34' then apropiadoReal-cdpHastaFecha when 'R35' then apropiadoReal-cdpHastaFecha when 'R36' then apropiadoReal-cdpHastaFecha when 'R37' then apropiadoReal-cdpHastaFecha when 'R38' then apropiadoReal-cdpHastaFecha when 'R39' then apropiadoReal-cdpHastaFecha when 'R40' then apropiadoReal-cdpHastaFecha when 'R41' then apropiadoReal-cdpHastaFecha when 'R42' then apropiadoReal-cdpHastaFecha when 'R43' then apropiadoReal-cdpHastaFecha when 'R44' then apropiadoReal-cdpHastaFecha when 'R45' then apropiadoReal-cdpHastaFecha when 'R46' then apropiadoReal-cdpHastaFecha when 'R47' then apropiadoReal-cdpHastaFecha when 'R48' then apropiadoReal-cdpHastaFecha when 'R49' then apropiadoReal-cdpHastaFecha when 'R50' then apropiadoReal-cdpHastaFecha when 'R51' then apropiadoReal-cdpHastaFecha when 'R52' then apropiadoReal-cdpHastaFecha when 'R53' then apropiadoReal-cdpHastaFecha when 'R54' then apropiadoReal-cdpHastaFecha when 'R55' then apropiadoReal-cdpHastaFecha when 'R56' then apropiadoReal-cdpHastaFecha when 'R57' then apropiadoReal-cdpHastaFecha when 'R58' then apropiadoReal-cdpHastaFecha when 'R59' then apropiadoReal-cdpHastaFecha when 'R60' then apropiadoReal-cdpHastaFecha when 'R61' then apropiadoReal-cdpHastaFecha when 'R62' then apropiadoReal-cdpHastaFecha when 'R63' then apropiadoReal-cdpHastaFecha when 'R64' then apropiadoReal-cdpHastaFecha when 'R65' then apropiadoReal-cdpHastaFecha when 'R66' then apropiadoReal-cdpHastaFecha when 'R67' then apropiadoReal-cdpHastaFecha when 'R68' then apropiadoReal-cdpHastaFecha when 'R69' then apropiadoReal-cdpHastaFecha else disponibleCDP end where rubro in ('R','R10','R11','R12','R13','R14','R15','R16','R17','R18','R19','R20','R21','R22','R23','R24','R25','R26','R27','R28','R29','R30','R31','R32','R33','R34','R35','R36','R37','R38','R39','R40','R41','R42','R43','R44','R45','R46','R47','R48','R49','R50','R51','R52','R53','R54','R55','R56','R57','R58','R59','R60','R61','R62','R63','R64','R65','R66','R67','R68','R69')
;;
update infPpto set disponibleCDP=apropiadoReal-cdpHastaFecha
;;
update infPpto set disponibleCDP=apropiadoReal-cdpHastaFecha+reintegros
;;
update infPpto set reintegros=0
;;
update infPpto set reintegros=case rubro when 'G' then 75 else reintegros end where rubro in ('G')
;;
update infPpto set reintegros=case rubro when 'G' then 75 when 'G10' then 1 when 'G11' then 1 when 'G12' then 1 when 'G13' then 1 when 'G14' then 1 when 'G15' then 1 when 'G16' then 1 when 'G17' then 1 when 'G18' then 1 when 'G19' then 1 when 'G20' then 1 when 'G21' then 1 when 'G22' then 1 when 'G23' then 1 when 'G24' then 1 when 'G25' then 1 when 'G26' then 1 when 'G27' then 1 when 'G28' then 1 when 'G29' then 1 when 'G30' then 1 when 'G31' then 1 when 'G32' then 1 when 'G33' then 1 when 'G34' then 1 when 'G35' then 1 when 'G36' then 1 when 'G37' then 1 when 'G38' then 1 when 'G39' then 1 when 'G40' then 1 when 'G41' then 1 when 'G42' then 1 when 'G43' then 1 when 'G44' then 1 when 'G45' then 1 when 'G46' then 1 when 'G47' then 1 when 'G48' then 1 when 'G49' then 1 when 'G50' then 1 when 'G51' then 1 when 'G52' then 1 when 'G53' then 1 when 'G54' then 1 when 'G55' then 1 when 'G56' then 1 when 'G57' then 1 when 'G58' then 1 when 'G59' then 1 when 'G60' then 1 when 'G61' then 1 when 'G62' then 1 when 'G63' then 1 when 'G64' then 1 when 'G65' then 1 when 'G66' then 1 when 'G67' then 1 when 'G68' then 1 when 'G69' then 1 else reintegros end where rubro in ('G','G10','G11','G12','G13','G14','G15','G16','G17','G18','G19','G20','G21','G22','G23','G24','G25','G26','G27','G28','G29','G30','G31','G32','G33','G34','G35','G36','G37','G38','G39','G40','G41','G42','G43','G44','G45','G46','G47','G48','G49','G50','G51','G52','G53','G54','G55','G56','G57','G58','G59','G60','G61','G62','G63','G64','G65','G66','G67','G68','G69')
;;
update mvt set rubro='1.5.1' where rubro='2.3.3'
;;
update mvtCertDisp set rubroPptal='1.5' where rubroPptal='2.3.3'
;;
update mvtPptal set icuenta='1.5' where icuenta='2.3.3' and upper(tipoCuenta)='E'
;;
update ordenSumiTrabajo set iOrdenSuministro=5
;;
update permisos set PASSWORD='$argon2id$v=19$m=65536,t=2,p=1$qtxQbvoJjtuR4lyuqRv8iw$KNZ7y4HRcsMknab7qDx2fzuy3OQ3w/O5diZV/ka1JyE' where LOGIN='ANA'
;;
UPDATE PL SET saldo = 7 WHERE numecuen = '3105'
;;
update plPpto set iCuenta='1.5' where iCuenta='2.3.3' and tipoCuenta='E'
;;
update reintegros set rubro='1.5' where rubro='2.3.3'
;;
