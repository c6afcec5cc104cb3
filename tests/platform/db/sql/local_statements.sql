-- Local SQL the application runs through its queries, as it wrote them while its tests ran
-- (one per form). Each record ends with a line holding only ";;".
delete from  '/tmp/tv_lineas_ab1.db' where cantidad=0. or cantidad is null
;;
delete from ordenSumiTrabajo where (iArticulo is null or trim(iArticulo)='') and (cantidad=0. or cantidad is null) and (valorUnit=0. or valorUnit is null)
;;
insert into '/tmp/tv_lineas_ab1.db' (IordenSuministro,iarticulo, cantidad, valorUnit, subTotal) Select iOrdenSuministro, iarticulo, cantidad,valorunit,cantidad*valorunit from mvtOrdenSuministro where iOrdenSuministro='7'
;;
insert into ordenSumiTrabajo (IordenSuministro,iarticulo, cantidad, valorUnit) Select iOrdenSuministro, iarticulo, cantidad,valorunit from mvtOrdenSuministro where iOrdenSuministro=5
;;
select * from plppto where icuenta like ''
;;
select * from plppto where icuenta like '20''%'
;;
select a.irp as irp,a.icd as icd,a.fechaexped as fechaexped, a.valor as valor,a.itercero as itercero,c.rubropptal as rubropptal,a.objetogasto as objetogasto from mvtRegPptal as a left join tc as b on a.itercero=b.cedulanit left join mvtcertdisp as c on a.icd=c.icd where c.rubropptal is not null union select a.irp,a.icd,a.fechaexped, a.valor,a.itercero,c.rubropptal,a.objetogasto from mvtRegPptal as a left join tc as b on a.itercero=b.cedulanit left join certdisprubros as c on a.icd=c.icd order by irp;
;;
select sum(valor) as total from mvtcertdisp as a where rubropptal like '%' and not exists (select z.icd from certDispRubros as z where z.icd=a.icd)
;;
select sum(valor) as total from mvtcertdisp as a where rubropptal like '20''%' and not exists (select z.icd from certDispRubros as z where z.icd=a.icd)
;;
update '/tmp/tv_lineas_ab1.db' set iOrdenSuministro=8
;;
update mvt set numedocu="9" where descdocu="CE" and numedocu="2"
;;
update ordenSumiTrabajo set iOrdenSuministro=5
;;
CREATE TABLE '/tmp/tv_lineas_ab1.db' (iOrdenSuministro INT, iArticulo CHAR(12),cantidad NUMERIC ,valorUnit NUMERIC, subTotal NUMERIC)
;;
create table infExogena (itercero char(18),ntercero char(60),cuenta char(18),ncuenta char(150), valor float,digitoVerificacion char(1), tipoDocumento char(3), apellido1 char(15), apellido2 char(15), nombre1 char(15), nombre2 char(15), razonsocial char(60), direccion char(30),ciudad char(15),dpto char(2))
;;
create table infPpto (rubro char(18),nrubro char(124),apropiado float,adicionado float,Reducido float,trasladoMas float,trasladoMenos float,apropiadoReal float,cdpAntes float,cdpMvt  float,cdpHastaFecha  float,disponibleCDP float,reintegros float,primary key(rubro))
;;
create table infPpto (rubro char(18),nrubro char(124),apropiado float,adicionado float,Reducido float,trasladoMas float,trasladoMenos float,apropiadoReal float,cdpAntes float,cdpMvt  float,cdpHastaFecha  float,disponibleCDP float,rpAntes  float,rpMvt  float,rpHastaFecha  float,odpAntes   float,odpMvt   float,odpHastaFecha   float,cpAntes  float,cpMvt  float,cpHastaFecha  float,primary key(rubro))
;;
create table infPpto (rubro char(18),nrubro char(124),apropiado float,apropiadoReal float,cdpHastaFecha  float,disponibleCDP float,primary key(rubro))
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
DELETE  from Mvt where DescDocu="CE"  and Numedocu="1"
;;
delete from asientosProg where iAstoProg=1
;;
delete from asientosProg where numecuen is null
;;
delete from asientosProgCfg where descdocu is null
;;
delete from asientosProgCfg where iAstoProg=1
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
delete from mvtOrdenServicio where iOrdenServicio=5
;;
delete from mvtOrdenSuministro where iOrdenSuministro=1000000
;;
delete from ordenSumiTrabajo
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
insert into copiaPlPpto (iCuenta, nCuenta, tipoCuenta, fuente) select iCuenta, nCuenta, tipoCuenta, fuente from plPpto
;;
insert into infExogena (cuenta,ncuenta,itercero,ntercero,digitoVerificacion,tipoDocumento,apellido1,apellido2,nombre1,nombre2,razonsocial,direccion,ciudad,dpto,valor) select substring(m.numecuen from 1 for 18), substring(pl.nombcuen from 1 for 150), substring(m.cedulanit from 1 for 18), substring(tc.nombre from 1 for 60), substring(tc.digitoVerificacion from 1 for 1), substring(tc.tipoDocumento from 1 for 3), substring(tc.apellido1 from 1 for 15), substring(tc.apellido2 from 1 for 15), substring(tc.nombre1 from 1 for 15), substring(tc.nombre2 from 1 for 15), substring(tc.razonsocial from 1 for 60), substring(tc.direccion from 1 for 30), substring(tc.ciudad from 1 for 15), substring(tc.dpto from 1 for 2), m.valor from (select mvt.numecuen as numecuen, mvt.cedulanit as cedulanit, sum(mvt.credito) as valor from mvt where mvt.numecuen like '24%' and mvt.fecha<='01/31/2026' and mvt.fecha>='01/01/2026' group by mvt.numecuen, mvt.cedulanit) m left join tc on tc.cedulanit=m.cedulanit left join pl on pl.numecuen=m.numecuen order by m.numecuen, m.cedulanit
;;
insert into infExogena (cuenta,ncuenta,itercero,ntercero,digitoVerificacion,tipoDocumento,apellido1,apellido2,nombre1,nombre2,razonsocial,direccion,ciudad,dpto,valor) select substring(m.numecuen from 1 for 18), substring(pl.nombcuen from 1 for 150), substring(m.cedulanit from 1 for 18), substring(tc.nombre from 1 for 60), substring(tc.digitoVerificacion from 1 for 1), substring(tc.tipoDocumento from 1 for 3), substring(tc.apellido1 from 1 for 15), substring(tc.apellido2 from 1 for 15), substring(tc.nombre1 from 1 for 15), substring(tc.nombre2 from 1 for 15), substring(tc.razonsocial from 1 for 60), substring(tc.direccion from 1 for 30), substring(tc.ciudad from 1 for 15), substring(tc.dpto from 1 for 2), m.valor from (select mvt.numecuen as numecuen, mvt.cedulanit as cedulanit, sum(mvt.credito) as valor from mvt where mvt.numecuen like '24''' and mvt.fecha<='01/31/2026' and mvt.fecha>='01/01/2026' group by mvt.numecuen, mvt.cedulanit) m left join tc on tc.cedulanit=m.cedulanit left join pl on pl.numecuen=m.numecuen order by m.numecuen, m.cedulanit
;;
insert into infExogena (cuenta,ncuenta,itercero,ntercero,digitoVerificacion,tipoDocumento,apellido1,apellido2,nombre1,nombre2,razonsocial,direccion,ciudad,dpto,valor) select substring(m.numecuen from 1 for 18), substring(pl.nombcuen from 1 for 150), substring(m.cedulanit from 1 for 18), substring(tc.nombre from 1 for 60), substring(tc.digitoVerificacion from 1 for 1), substring(tc.tipoDocumento from 1 for 3), substring(tc.apellido1 from 1 for 15), substring(tc.apellido2 from 1 for 15), substring(tc.nombre1 from 1 for 15), substring(tc.nombre2 from 1 for 15), substring(tc.razonsocial from 1 for 60), substring(tc.direccion from 1 for 30), substring(tc.ciudad from 1 for 15), substring(tc.dpto from 1 for 2), m.valor from (select mvt.numecuen as numecuen, mvt.cedulanit as cedulanit, sum(mvt.debito) as valor from mvt where mvt.numecuen like '5%' and mvt.fecha<='01/31/2026' and mvt.fecha>='01/01/2026' group by mvt.numecuen, mvt.cedulanit) m left join tc on tc.cedulanit=m.cedulanit left join pl on pl.numecuen=m.numecuen order by m.numecuen, m.cedulanit
;;
insert into infExogena (cuenta,ncuenta,itercero,ntercero,dpto,valor)select numecuen,nombcuen, cedulanit, nombre,dpto,sum(debito) as valor from mvt left join tc on tc.cedulanit=mvt.cedulanit left join pl on pl.numecuen=mvt.numecuen where numecuen like '5%' and fecha<='12/31/2026' and fecha>='01/01/2026' group by numecuen,nombcuen,cedulanit,nombre,dpto
;;
insert into infPpto (rubro,nrubro) select a.icuenta, min(ncuenta) from mvtpptal  as a join plppto as b on a.icuenta=b.icuenta where a.icuenta is not null and not exists (select 1 from infPpto as t where t.rubro=a.icuenta) group by a.icuenta
;;
insert into infPpto (rubro,nrubro) select distinct icuenta,ncuenta from mvtpptal  as a join plppto as b on a.icuenta=b.icuenta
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
insert into mvt (numecuen, cedulanit, descdocu, numedocu) values ('110501', '', 'CE', '8')
;;
insert into mvtmaestro (descdocu, numedocu, fecha, qitems, valor) values ('CCA', '1','12/31/2026',1,150.00)
;;
insert into mvtMaestro (descdocu, numedocu, fecha, valor, detalle) values ('CE','107','2026-03-15',-250.75,'')
;;
insert into mvtMaestro (descdocu, numedocu, fecha, valor, detalle) values ('CP','9','2026-03-15',5,'')
;;
insert into mvtmaestro (descdocu,numedocu,fecha,valor,qitems) values ('CE','7', '12/30/1899',0,0)
;;
insert into mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) values ('P', '_OP', '5', '2026-03-02', 9)
;;
insert into mvtOrdenPago (iop, numeDocu, descdocu, valor) values (5, '5', '_OP', 9)
;;
insert into saldoRubros (tipoCuenta, icuenta, disponible) values ('E', '2.1.2.02.01', 7.5)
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
insert into temp (fecha, DescDocu, numedocu, Data, debito, credito) select fecha,DescDocu, numedocu, SUBSTRING(numecuen from 1 for 6), debito, credito from mvt where fecha>="04/01/2026" and Fecha<="04/30/2026" order by fecha
;;
select 'CE0099' as n union all select '12' union all select '' union all select null
;;
select * from asientosProg where iAstoProg=7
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
select * from mvtOrdenServicio where Fecha>='04/01/2026' and Fecha<='04/30/2026'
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
select * from mvtRegPptal
;;
select * from mvtRegPptal where fechaExped='03/12/2008' or fechaVenc='03/12/2008' or itercero like '%12/03/2008%' escape '\'
;;
select * from mvtRegPptal where icd=2
;;
select * from mvtRegPptal where irp=7
;;
select * from mvtRegPptal where Valor=2 or func=2 or inv=2 or icd=2 or itercero like '%2%' escape '\'
;;
select * from pac where icd=1
;;
select * from pl where cantidad='S'
;;
select * from plppto where tipocuenta='E'
;;
select * from retenciones where cuenta='110505'
;;
select * from retenciones where cuenta='24''36'
;;
select * from retenciones where cuenta='x'' or ''1''=''1'
;;
select a.fecha as fecha, a.descdocu as descdocu, a.numedocu as numero, a.rubro as rubroPptal, 'I' as tipoCuenta, a.detalle as objetoGasto, 0 as icd, 0 as irp, a.fecha as fechaExped, a.cedulanit as itercero, b.nombre as nombre, 0 as Aprobado, 0 as Comprometido, a.credito as ejecutado from mvt as a left join tc as b on a.cedulanit=b.cedulanit where a.fecha>='01/01/2026' and a.fecha<='12/31/2026' and a.rubro is not null and a.rubro>='1.3' and a.rubro<='1.9' union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '                  ' as itercero, '                                                            ' as nombre, coalesce(ingreso,0)-coalesce(egreso,0) as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='01/01/2026' and x.fecha<='12/31/2026' and y.tipoCuenta='I' and y.icuenta>='1.3' and y.icuenta<='1.9' order by rubroPptal, fecha
;;
select a.fecha as fecha, a.descdocu as descdocu, a.numedocu as numero, a.rubro as rubroPptal, 'I' as tipoCuenta, a.detalle as objetoGasto, 0 as icd, 0 as irp, a.fecha as fechaExped, a.cedulanit as itercero, b.nombre as nombre, 0 as Aprobado, 0 as Comprometido, a.credito as ejecutado from mvt as a left join tc as b on a.cedulanit=b.cedulanit where a.fecha>='01/01/2026' and a.fecha<='12/31/2026' and a.rubro is not null union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '                  ' as itercero, '                                                            ' as nombre, coalesce(ingreso,0)-coalesce(egreso,0) as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='01/01/2026' and x.fecha<='12/31/2026' and y.tipoCuenta='I' order by rubroPptal, fecha
;;
select a.fechaExped as fechaExped, a.valor as valor, a.objetoGasto as objetoGasto, a.icd as icd from MvtregPptal as a join mvtCertDisp as b on (a.icd=b.icd) where a.irp=2
;;
select a.icd as icd, a.fechaexped as fechaexped, a.valor as valor, a.rubroPPtal as rubroPPtal, b.rubroPptal as rubroPptal_1, a.objetogasto as objetogasto from mvtCertDisp as a left join certdisprubros as b on a.icd=b.icd
;;
select a.ImvtPptal, a.TipoMvtPptal, a.Icuenta, a.tipoCuenta, a.ingreso, a.egreso, b.fecha from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtpptal=b.iMvtPptal and a.tipoMvtPptal=b.tipoMvtPptal) where ICuenta like '%' and Fecha>='01/01/2026' and Fecha<='12/31/2026' order by Fecha
;;
select a.ImvtPptal, a.TipoMvtPptal, a.Icuenta, a.tipoCuenta, a.ingreso, a.egreso, b.fecha from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtpptal=b.iMvtPptal and a.tipoMvtPptal=b.tipoMvtPptal) where ICuenta like '20''%' and Fecha>='01/01/2026' and Fecha<='12/31/2026' order by Fecha
;;
select a.iop,a.valor as valorOP,b.descdocu,b.numedocu,b.valor 		from mvtmaestro as b 		join mvtOrdenPago as a 		on a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5) 		where b.descdocu='CP' and b.numedocu='1'
;;
select a.iop,a.valor as valorOP,b.descdocu,b.numedocu,b.valor 		from mvtmaestro as b 		join mvtOrdenPago as a 		on a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5) 		where b.descdocu='CP' and b.numedocu='1'' or ''1''=''1'
;;
select a.iop,a.valor as valorOP,b.descdocu,b.numedocu,b.valor 		from mvtOrdenPago as a 		join mvtmaestro as b 		on a.iop=op1 or iop=op2 or iop=op3 or iop=op4 or iop=op5 		where descdocu='CP' and numedocu='1'
;;
select a.iOrdenSuministro, a.iArticulo, coalesce(b.nArticulo, '') as nArticulo, a.cantidad, a.valorUnit from mvtOrdenSuministro as a left join articulos as b on a.iarticulo=b.iarticulo where a.iOrdenSuministro=4
;;
select a.numecuen as cuenta, a.nombcuen, a.centcost, a.Cantidad, a.codiveri, a.unidades, a.exigterc, (select count(*) from (select 1 from PL p where p.numecuen >= a.numecuen and p.numecuen < a.numecuen || '􏿿' limit 2) as hijos) as n from PL a where a.numecuen in (select numecuen from asientos)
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
select b.numedocu, b.valor, (select sum(a.valor) from mvtOrdenPago as a where a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5)) as suma, (select count(*) from mvtOrdenPago as a where a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5)) as ordenes from mvtmaestro as b where b.descdocu='CP'
;;
select cdp.rubroPptal as rubro, 1 as parte, sum((case when cdp.fechaExped>='01/01/1980' and cdp.fechaExped<='02/28/2026' then cdp.valor end)) as antes, sum((case when cdp.fechaExped>='03/01/2026' and cdp.fechaExped<='03/31/2026' then cdp.valor end)) as periodo from mvtCertDisp as cdp where not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and cdp.rubroPptal is not null and ((cdp.fechaExped>='01/01/1980' and cdp.fechaExped<='02/28/2026') or (cdp.fechaExped>='03/01/2026' and cdp.fechaExped<='03/31/2026')) group by cdp.rubroPptal
;;
select cdp.rubroPptal as rubro, 1 as parte, sum((case when op.fechaExped>='12/30/1899' and op.fechaExped<='02/28/2026' then op.valor end)) as antes, sum((case when op.fechaExped>='03/01/2026' and op.fechaExped<='03/31/2026' then op.valor end)) as periodo from mvtOrdenPago as op join mvtRegPptal as rp on rp.irp=op.irp join mvtCertDisp as cdp on cdp.icd=rp.icd where cdp.rubroPptal is not null and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and ((op.fechaExped>='12/30/1899' and op.fechaExped<='02/28/2026') or (op.fechaExped>='03/01/2026' and op.fechaExped<='03/31/2026')) group by cdp.rubroPptal
;;
select cdp.rubroPptal as rubro, 1 as parte, sum((case when rp.fechaExped>='01/01/1900' and rp.fechaExped<='02/28/2026' then rp.valor end)) as antes, sum((case when rp.fechaExped>='03/01/2026' and rp.fechaExped<='03/31/2026' then rp.valor end)) as periodo from mvtRegPptal as rp join mvtCertDisp as cdp on cdp.icd=rp.icd where cdp.rubroPptal is not null and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and ((rp.fechaExped>='01/01/1900' and rp.fechaExped<='02/28/2026') or (rp.fechaExped>='03/01/2026' and rp.fechaExped<='03/31/2026')) group by cdp.rubroPptal
;;
select cdp.rubroPptal as rubro, 2*pg.k-1 as parte, sum(pg.antes) as antes, sum(pg.periodo) as periodo from (select 1 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op1=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) union all select 2 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op2=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) and (m.op1 is null or m.op1<>op.iop) union all select 3 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op3=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) and (m.op1 is null or m.op1<>op.iop) and (m.op2 is null or m.op2<>op.iop) union all select 4 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op4=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) and (m.op1 is null or m.op1<>op.iop) and (m.op2 is null or m.op2<>op.iop) and (m.op3 is null or m.op3<>op.iop) union all select 5 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op5=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) and (m.op1 is null or m.op1<>op.iop) and (m.op2 is null or m.op2<>op.iop) and (m.op3 is null or m.op3<>op.iop) and (m.op4 is null or m.op4<>op.iop)) as pg join mvtRegPptal as rp on rp.irp=pg.irp join mvtCertDisp as cdp on cdp.icd=rp.icd where cdp.rubroPptal is not null and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) group by cdp.rubroPptal, pg.k
;;
select cdr.rubroPptal as rubro, 0 as parte, sum((case when cdp.fechaExped>='01/01/1980' and cdp.fechaExped<='03/31/2026' then cdr.valor end)) as antes, sum((case when cdp.fechaExped>='04/01/2026' and cdp.fechaExped<='06/30/2026' then cdr.valor end)) as periodo from mvtCertDisp as cdp cross join certDispRubros as cdr on cdr.icd=cdp.icd where 1=1 and cdr.rubroPptal is not null and ((cdp.fechaExped>='01/01/1980' and cdp.fechaExped<='03/31/2026') or (cdp.fechaExped>='04/01/2026' and cdp.fechaExped<='06/30/2026')) group by cdr.rubroPptal
;;
select cdr.rubroPptal as rubro, 0 as parte, sum((case when op.fechaExped>='12/30/1899' and op.fechaExped<='03/31/2026' then op.valor end)*(case when tc.suma<>0 then 1.0*cdr.valor/tc.suma else 1.0/tc.filas end)) as antes, sum((case when op.fechaExped>='04/01/2026' and op.fechaExped<='06/30/2026' then op.valor end)*(case when tc.suma<>0 then 1.0*cdr.valor/tc.suma else 1.0/tc.filas end)) as periodo from mvtOrdenPago as op join mvtRegPptal as rp on rp.irp=op.irp join certDispRubros as cdr on cdr.icd=rp.icd join (select z.icd, sum(z.valor) as suma, count(*) as filas from certDispRubros as z group by z.icd) as tc on tc.icd=cdr.icd where cdr.rubroPptal is not null and ((op.fechaExped>='12/30/1899' and op.fechaExped<='03/31/2026') or (op.fechaExped>='04/01/2026' and op.fechaExped<='06/30/2026')) group by cdr.rubroPptal
;;
select cdr.rubroPptal as rubro, 0 as parte, sum((case when rp.fechaExped>='01/01/1900' and rp.fechaExped<='12/31/2025' then rp.valor end)*(case when tc.suma<>0 then 1.0*cdr.valor/tc.suma else 1.0/tc.filas end)) as antes, sum((case when rp.fechaExped>='01/01/2026' and rp.fechaExped<='12/31/2026' then rp.valor end)*(case when tc.suma<>0 then 1.0*cdr.valor/tc.suma else 1.0/tc.filas end)) as periodo from mvtRegPptal as rp join certDispRubros as cdr on cdr.icd=rp.icd join (select z.icd, sum(z.valor) as suma, count(*) as filas from certDispRubros as z group by z.icd) as tc on tc.icd=cdr.icd where cdr.rubroPptal is not null and ((rp.fechaExped>='01/01/1900' and rp.fechaExped<='12/31/2025') or (rp.fechaExped>='01/01/2026' and rp.fechaExped<='12/31/2026')) group by cdr.rubroPptal
;;
select cdr.rubroPptal as rubro, 2*pg.k-2 as parte, sum(pg.antes*(case when tc.suma<>0 then 1.0*cdr.valor/tc.suma else 1.0/tc.filas end)) as antes, sum(pg.periodo*(case when tc.suma<>0 then 1.0*cdr.valor/tc.suma else 1.0/tc.filas end)) as periodo from (select 1 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op1=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) union all select 2 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op2=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) and (m.op1 is null or m.op1<>op.iop) union all select 3 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op3=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) and (m.op1 is null or m.op1<>op.iop) and (m.op2 is null or m.op2<>op.iop) union all select 4 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op4=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) and (m.op1 is null or m.op1<>op.iop) and (m.op2 is null or m.op2<>op.iop) and (m.op3 is null or m.op3<>op.iop) union all select 5 as k, op.irp as irp, (case when m.fecha>='12/30/1899' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as antes, (case when m.fecha>='07/01/2026' and m.fecha<='06/30/2026' then m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end) end) as periodo from mvtOrdenPago as op cross join mvtmaestro as m on m.op5=op.iop where 1=1 and ((m.fecha>='12/30/1899' and m.fecha<='06/30/2026') or (m.fecha>='07/01/2026' and m.fecha<='06/30/2026')) and (m.op1 is null or m.op1<>op.iop) and (m.op2 is null or m.op2<>op.iop) and (m.op3 is null or m.op3<>op.iop) and (m.op4 is null or m.op4<>op.iop)) as pg join mvtRegPptal as rp on rp.irp=pg.irp join certDispRubros as cdr on cdr.icd=rp.icd join (select z.icd, sum(z.valor) as suma, count(*) as filas from certDispRubros as z group by z.icd) as tc on tc.icd=cdr.icd where cdr.rubroPptal is not null group by cdr.rubroPptal, pg.k
;;
select CedulaNit from mvt where CedulaNit='T''U'
;;
select CedulaNit from mvt where CedulaNit='TP'
;;
select cedulanit from tc where nombre like '100\%\_%' escape '\'
;;
select cedulanit from tc where nombre='O''Neil'
;;
select cedulanit, nombre, autoretiva, autoretret from TC where cedulanit in (select cedulanit from asientos)
;;
select CentCost from mvt where CentCost='USO'
;;
select coalesce(sum(ingreso),0)-coalesce(sum(egreso),0) as total from mvtpptal where icuenta like '%'
;;
select coalesce(sum(ingreso),0)-coalesce(sum(egreso),0) as total from mvtpptal where icuenta like '20''%'
;;
select count(*) as c from TC where cedulaNit=''
;;
select count(*) as cantidad from tc where cedulanit is null
;;
select count(*) as cuantos, sum(valor) as comprometido from mvtRegpptal where icd=1
;;
select count(*) as n from (select 1 from mvt where fecha is null or fecha <'01/01/2026' or fecha >'01/31/2026' limit 1)
;;
select count(*) as n from asientos where debito<>0 or credito<>0
;;
select count(*) as n from mvt
;;
select count(*) as n from mvt where descdocu='CE' and numedocu='74'
;;
select count(*) as n from mvt where descdocu='CE' and numedocu='O''30'
;;
select count(*) as n from mvt where numecuen='110510'
;;
select count(*) as n from mvtMaestro where descdocu='_OP' and numedocu='' and coalesce(tipoAsiento,'')<>'P'
;;
select count(*) as n from mvtMaestro where descdocu='CE' and numedocu='40'
;;
select count(*) as n from mvtMaestro where descdocu='CE' and numedocu='O''30'
;;
select count(*) as n from mvtRegPptal where irp=202600000000008
;;
select count(*) from mvt where extract(year from fecha)=2025
;;
select count(*) from pl where numecuen not like "____"
;;
select count(*) from tc where nombre like '100%'
;;
select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op1=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op2=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op3=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op4=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op5=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) and (d.op4 is null or d.op4<>e.iop) and it.rubroPptal>='' and it.rubroPptal<='2.1.1.99' union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '                  ' as itercero, '                                                            ' as nombre, coalesce(egreso,0)-coalesce(ingreso,0) as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='01/01/2026' and x.fecha<='12/31/2026' and y.tipoCuenta='E' and y.icuenta>='' and y.icuenta<='2.1.1.99' order by rubroPptal, fecha
;;
select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op1=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and it.rubroPptal>='x'' or 1=1 --' and it.rubroPptal<='DELETE FROM mvtPptal' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op2=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and it.rubroPptal>='x'' or 1=1 --' and it.rubroPptal<='DELETE FROM mvtPptal' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op3=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and it.rubroPptal>='x'' or 1=1 --' and it.rubroPptal<='DELETE FROM mvtPptal' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op4=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) and it.rubroPptal>='x'' or 1=1 --' and it.rubroPptal<='DELETE FROM mvtPptal' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op5=e.iop where d.fecha>='01/01/2026' and d.fecha<='12/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) and (d.op4 is null or d.op4<>e.iop) and it.rubroPptal>='x'' or 1=1 --' and it.rubroPptal<='DELETE FROM mvtPptal' union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '                  ' as itercero, '                                                            ' as nombre, coalesce(egreso,0)-coalesce(ingreso,0) as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='01/01/2026' and x.fecha<='12/31/2026' and y.tipoCuenta='E' and y.icuenta>='x'' or 1=1 --' and y.icuenta<='DELETE FROM mvtPptal' order by rubroPptal, fecha
;;
select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op1=e.iop where d.fecha>='03/01/2026' and d.fecha<='03/31/2026' union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op2=e.iop where d.fecha>='03/01/2026' and d.fecha<='03/31/2026' and (d.op1 is null or d.op1<>e.iop) union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op3=e.iop where d.fecha>='03/01/2026' and d.fecha<='03/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op4=e.iop where d.fecha>='03/01/2026' and d.fecha<='03/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) union all select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, 'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, e.valor*it.parte as ejecutado from (select cdr.icd, cdr.rubroPptal, cdr.valor as monto, (case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end) as parte from certDispRubros as cdr union all select p.icd, p.rubroPptal, p.valor as monto, 1.0 as parte from mvtCertDisp as p where p.rubroPptal is not null and p.rubroPptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=p.icd)) as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp join mvtmaestro as d on d.op5=e.iop where d.fecha>='03/01/2026' and d.fecha<='03/31/2026' and (d.op1 is null or d.op1<>e.iop) and (d.op2 is null or d.op2<>e.iop) and (d.op3 is null or d.op3<>e.iop) and (d.op4 is null or d.op4<>e.iop) union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '                  ' as itercero, '                                                            ' as nombre, coalesce(egreso,0)-coalesce(ingreso,0) as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='03/01/2026' and x.fecha<='03/31/2026' and y.tipoCuenta='E' order by rubroPptal, fecha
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
select descdocu, numedocu, fecha, sum(debito) as valor, count(*) as qitems from mvt group by descdocu, numedocu, fecha
;;
select descdocu, numedocu, op1, op2, op3, op4, op5 from mvtmaestro
;;
select descdocu, numedocu, sum(debito) as debito, sum(credito) as credito from mvt group by descdocu, numedocu having abs(coalesce(sum(debito),0)-coalesce(sum(credito),0))>0.1
;;
select descdocu, numedocu, sum(debito) as debito, sum(credito) as credito from mvt group by descdocu, numedocu having sum(debito)-sum(credito)>0.1 or sum(credito)-sum(debito)>0.1
;;
select descdocu,numecuen,nombCuen from mvt a, pl b where a.numeCuen=b.numeCuen
;;
select descdocu,numedocu,fecha from mvtmaestro where fecha<'01/01/2026' or fecha>'12/31/2026'
;;
select descdocu,numedocu,fecha,cedulanit,nombre,numecuen,nombCuen, desccomp, numecomp,debito,credito,detalle from mvt a, pl b, tc c where a.numeCuen=b.numeCuen and Fecha>="02/01/2026" and Fecha<="02/28/2026" and (a.cedulanit=c.cedulanit or a.cedulanit is null and c.cedulanit is null) order by NumeCuen
;;
select descdocu,numedocu,fecha,cedulanit,nombre,numecuen,nombCuen, desccomp, numecomp,debito,credito,detalle from mvt a, pl b, tc c where a.numeCuen||''=b.numeCuen and DescDocu='NC' and Fecha>="01/01/2026" and Fecha<="01/31/2026" and (a.cedulanit=c.cedulanit or a.cedulanit is null and c.cedulanit is null) order by DescDocu, NumeDocu, Fecha
;;
select descdocu,numedocu,fecha,cedulanit,nombre,numecuen,nombCuen, desccomp, numecomp,debito,credito,detalle from mvt a, pl b, tc c where a.numeCuen||''=b.numeCuen and Fecha>="01/01/2026" and Fecha<="01/31/2026" and (a.cedulanit=c.cedulanit or a.cedulanit is null and c.cedulanit is null) order by NumeCuen
;;
select descdocu,numedocu,fecha,cedulanit,nombre,numecuen,nombCuen, desccomp, numecomp,debito,credito,detalle from mvt a, pl b, tc c where a.numeCuen||''=b.numeCuen and Fecha>="03/01/2026" and Fecha<="03/31/2026" and (a.cedulanit=c.cedulanit or a.cedulanit is null and c.cedulanit is null) order by DescDocu, NumeDocu, Fecha
;;
select distinct r.rubro as rubropptal, b.ncuenta as ncuenta from (select a.icd as icd, c.rubroPptal as rubro from mvtregpptal a join certDispRubros c on c.icd=a.icd where a.irp=1 union select a.icd, d.rubroPptal from mvtregpptal a join mvtCertDisp d on d.icd=a.icd where a.irp=1 and d.rubroPptal is not null and d.rubroPptal<>'' and not exists (select 1 from certDispRubros x where x.icd=a.icd)) r left join plppto b on b.icuenta=r.rubro and b.tipoCuenta='E' order by r.rubro
;;
select Fecha, Cantidad as Cant, CedulaNit,descDocu as doc,numeDocu as NumDoc, debito, credito,detalle from mvt where NumeCuen like '1105%' escape '\' and NumeCuen>='1105' and NumeCuen<'1106' and (cantidad<0 or cantidad>0) and +Fecha>="04/01/2026" and +Fecha<="04/30/2026" order by fecha
;;
select Fecha, DescComp , NumeComp , Sum(Debito) as Total from mvt where DescComp='FAC' and Fecha>="01/01/2026" and Fecha<="02/28/2026" group by Fecha,DescComp , NumeComp
;;
select Fecha, DescComp , NumeComp , Sum(Debito) as Total from mvt where DescComp='O''' and Fecha>="01/01/2026" and Fecha<="01/31/2026" group by Fecha,DescComp , NumeComp
;;
select Fecha, DescComp , NumeComp , Sum(Debito) as Total from mvt where Fecha>="01/01/2026" and Fecha<="01/31/2026" group by Fecha,DescComp , NumeComp
;;
select Fecha, DescDocu, NumeDocu, DescComp, NumeComp, detalle, Debito, Credito from mvt where CedulaNIT='100' and NumeCuen= '1105' and Fecha>="01/01/2026" and Fecha<="01/31/2026" order by fecha
;;
select Fecha, DescDocu, NumeDocu, DescComp, NumeComp, detalle, Debito, Credito from mvt where CedulaNIT='O''Hara' and NumeCuen= '1105' and Fecha>="01/01/2026" and Fecha<="01/31/2026" order by fecha
;;
select Fecha, numecuen,DescDocu, NumeDocu, DescComp, NumeComp, detalle, Debito, Credito from mvt where CedulaNIT='800' and Fecha>="01/01/2026" and Fecha<="01/31/2026" order by Fecha, Numecuen,DescDocu,NumeDocu, DescComp, NumeComp, detalle, Debito, Credito
;;
select fecha,DescDocu, numedocu, SUBSTRING(numecuen from 1 for 6)         as Data, debito, credito, fecha from mvt where fecha>="03/01/2026" and Fecha<="03/31/2026" order by DescDocu, numedocu, Data
;;
select icd from mvtCertDisp
;;
select icd from pac as p where p.icd is null or not exists (select c.icd from mvtCertDisp as c where c.icd=p.icd)
;;
select icd, FechaExped from mvtCertDisp where icd=1 union select 0 as icd, '01/01/2008' as fechaExped from mvtCertDisp where icd=1
;;
select icd, valor from mvtCertDisp where icd=1 union select irp, valor from mvtRegPptal order by icd
;;
select icd,rubropptal as Cuenta, 'E' as tipoCuenta,'0' as Ingreso,valor as Egreso from mvtcertdisp as a where rubropptal like '%' and not exists (select z.icd from certDispRubros as z where z.icd=a.icd) union all select icd,rubropptal as Cuenta ,'E' as tipoCuenta,'0' as Ingreso,valor as Egreso from certdisprubros where rubropptal like '%'
;;
select icd,rubropptal as Cuenta, 'E' as tipoCuenta,'0' as Ingreso,valor as Egreso from mvtcertdisp as a where rubropptal like '20''%' and not exists (select z.icd from certDispRubros as z where z.icd=a.icd) union all select icd,rubropptal as Cuenta ,'E' as tipoCuenta,'0' as Ingreso,valor as Egreso from certdisprubros where rubropptal like '20''%'
;;
select icuenta as rubro,coalesce(sum(egreso),0)-coalesce(sum(ingreso),0) as valor from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal where a.tipoMvtPptal='RED'  and tipocuenta='I' and b.fecha<='12/31/2026' group by icuenta
;;
select icuenta as rubro,coalesce(sum(ingreso),0)-coalesce(sum(egreso),0) as valor from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal where a.tipoMvtPptal='RED'  and tipocuenta='E' and b.fecha<='12/31/2026' group by icuenta
;;
select icuenta as rubro,sum(case when a.tipoCuenta='I' then coalesce(ingreso,0)-coalesce(egreso,0) else coalesce(egreso,0)-coalesce(ingreso,0) end) as valor from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal where a.tipoMvtPptal='ADD' and b.fecha<='12/31/2026' group by icuenta
;;
select icuenta as rubro,sum(egreso)-sum(ingreso) as valor from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal where tipoMvtPptal='APR' and b.fecha<='12/31/2026' group by icuenta
;;
select icuenta as rubro,sum(ingreso) as ingreso,sum(egreso) as egreso from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal where a.tipoMvtPptal='TRA'  and tipoCuenta='E' and b.fecha<='06/30/2026' group by icuenta
;;
select iCuenta from mvtPptal where iCuenta like '7%' escape '\' and tipocuenta='E'
;;
select icuenta from plPpto where icuenta like "2.1.2.%" and tipoCuenta='E'
;;
select icuenta from plPpto where tipoCuenta='E' and icuenta like '2.3.%' escape '\'
;;
select icuenta from plPpto where tipoCuenta='I' and icuenta like '2%' escape '\' and icuenta<>'2'
;;
select iMvtPptal from mvtPptal where iMvtPptal='AP1' and tipoMvtPptal='APR'
;;
select iMvtPptal from MvtPptalMaestro where iMvtPptal='AP2' and tipoMvtPptal='APR'
;;
select iop from mvtOrdenPago
;;
select iop from mvtOrdenPago where FechaExped>='01/01/2026' and FechaExped<='01/31/2026'
;;
select iop, fechaexped, valor, itercero, objetogasto from mvtOrdenPago as a left join tc as b on a.itercero=b.cedulanit order by iop
;;
select iOrdenServicio, irp from mvtordenServicio as o where o.irp is null or not exists (select r.irp from mvtRegPptal as r where r.irp=o.irp)
;;
select iOrdenServicio, irp from mvtordenServicio where irp not in (select irp from mvtRegPptal)
;;
select iOrdenServicio,fecha from mvtOrdenServicio where irp=1
;;
select iOrdenSuministro, fecha from mvtOrdenSumiMaestro where irp=4
;;
select iOrdenSuministro, irp from mvtordenSumiMaestro as o where o.irp is null or not exists (select r.irp from mvtRegPptal as r where r.irp=o.irp)
;;
select irp from MvtregPptal as a join mvtCertDisp as b on (a.icd=b.icd) where irp=1
;;
select irp, count(*) as cuantas from mvtOrdenServicio group by irp having count(*)>1
;;
select irp, icd from mvtRegpptal as r where r.icd is null or not exists (select c.icd from mvtCertDisp as c where c.icd=r.icd)
;;
select m.descdocu,m.numedocu,m.fecha,m.cedulanit,t.nombre,m.numecuen,p.nombCuen, m.desccomp, m.numecomp,m.debito,m.credito,m.detalle from mvt as m left join pl as p on m.numecuen=p.numecuen left join tc as t on m.cedulanit=t.cedulanit where m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen
;;
select m.descdocu,m.numedocu,m.fecha,m.cedulanit,t.nombre,m.numecuen,p.nombCuen, m.desccomp, m.numecomp,m.debito,m.credito,m.detalle from mvt as m left join pl as p on m.numecuen=p.numecuen left join tc as t on m.cedulanit=t.cedulanit where m.NumeCuen<='1105' and m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen
;;
select m.descdocu,m.numedocu,m.fecha,m.cedulanit,t.nombre,m.numecuen,p.nombCuen, m.desccomp, m.numecomp,m.debito,m.credito,m.detalle from mvt as m left join pl as p on m.numecuen=p.numecuen left join tc as t on m.cedulanit=t.cedulanit where m.NumeCuen>='1105' and m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen
;;
select m.descdocu,m.numedocu,m.fecha,m.cedulanit,t.nombre,m.numecuen,p.nombCuen, m.desccomp, m.numecomp,m.debito,m.credito,m.detalle from mvt as m left join pl as p on m.numecuen=p.numecuen left join tc as t on m.cedulanit=t.cedulanit where m.NumeCuen>='1105' and m.NumeCuen<='1105' and m.Fecha>='01/01/2026' and m.Fecha<='01/31/2026' order by m.NumeCuen
;;
select max(icd) as icd from mvtCertDisp
;;
select max(icd) as n from mvtCertDisp
;;
select max(iop) as iop from mvtOrdenPago
;;
select max(irp) as irp from mvtRegPptal
;;
select max(irp) as n from mvtRegPptal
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
select mvt.CentCost, mvt.DescDocu, mvt.NumeDocu, mvt.numecuen, pl.nombcuen,Sum(mvt.Debito) as Total from mvt,pl where Centcost is not null and Fecha>="02/01/2026" and Fecha<="02/28/2026" and mvt.numecuen=pl.numecuen group by CentCost,DescDocu,numeDocu,numecuen,nombcuen
;;
select mvt.Centcost, mvt.DescDocu, mvt.NumeDocu,mvt.numecuen,  pl.nombcuen,Sum(mvt.Debito) as Total from mvt,pl where CentCost="ADM" and Fecha>="01/01/2026" and Fecha<="12/31/2026" and pl.numecuen=mvt.numecuen  group by CentCost,DescDocu,NumeDocu,numecuen, nombcuen
;;
select mvt.Centcost, mvt.DescDocu, mvt.NumeDocu,mvt.numecuen,  pl.nombcuen,Sum(mvt.Debito) as Total from mvt,pl where CentCost='ADM' and Fecha>="02/01/2026" and Fecha<="02/28/2026" and pl.numecuen=mvt.numecuen  group by CentCost,DescDocu,NumeDocu,numecuen, nombcuen
;;
select nAstoProg from asientosProgCfg where (descdocu='OP' or descdocu='_OP') and iAstoProg=7
;;
select ncuenta from plppto where icuenta='G' and tipoCuenta='E'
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
select numecuen from mvt where detalle like '%papel%'
;;
select numecuen from mvt where numeCuen like '4\_%' escape '\'
;;
select numecuen from mvt where upper(detalle) like '%PAPEL%'
;;
select numecuen from PL where nombcuen like "caja%"
;;
select numecuen from pl where numecuen  like '_'
;;
select numecuen from pl where numeCuen like '1105%' escape '\'
;;
select numecuen from pl where numeCuen like '99''05%' escape '\'
;;
select numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, credito, Cantidad, rubro from asientos
;;
select numecuen, credito from Mvt where DescDocu="CE"  and Numedocu="2"
;;
select numecuen, sum(debito) as Debito, sum(credito) as Credito from mvt where fecha <'01/01/2026' group by numecuen
;;
select numecuen, sum(debito) as Debito, sum(credito) as Credito from mvt where fecha >='01/01/2026' and fecha<='02/28/2026' group by numecuen
;;
select numecuen, sum(debito) as sd ,sum(credito) as sc from mvt where (numecuen>='4' and  numecuen<'8') or numecuen like '0%'group by numecuen
;;
select numecuen,Fecha , detalle, CedulaNit ,nombre, DescDocu, NumeDocu, DescComp , NumeComp , Debito, Credito from mvt left join tc on mvt.cedulanit=tc.cedulanit where NumeCuen like "1110%" and Fecha>="01/01/2026" and Fecha<="12/31/2026" order by numecuen,Fecha, descdocu,numedocu,DescComp,numeComp
;;
select numecuen,Fecha , detalle, CedulaNit ,nombre, DescDocu, NumeDocu, DescComp , NumeComp , Debito, Credito from mvt left join tc on mvt.cedulanit=tc.cedulanit where NumeCuen like '9%' escape '\' and Fecha>="01/02/2026" and Fecha<="01/31/2026" order by numecuen,Fecha, descdocu,numedocu,DescComp,numeComp
;;
select numecuen,nombcuen from pl where numecuen in (select numecuen from mvt)
;;
select numecuen,nombcuen from pl where numecuen in (select numecuen from mvt) order by numecuen
;;
select numedocu from mvt.db where numecuen like '1110%' and descDocu='IN' order by descDocu,numedocu,numecuen
;;
select numedocu from mvtMaestro where descDocu='NC' order by numedocu
;;
select pl.nombcuen as nombcuen, mvt.numecuen as numecuen, mvt.debito as debito, mvt.credito as credito from Mvt left join pl on mvt.numecuen=pl.numecuen where DescDocu='_OP' and numeDocu='4' order by mvt.numecuen desc
;;
select pl.nombcuen,mvt.* from Mvt join pl on mvt.numecuen=pl.numecuen where DescDocu='CE' and numeDocu='1' order by numecuen desc
;;
select requiereTercero, nAstoProg from asientosProgCfg where iAstoProg=2
;;
select rubro from infPpto order by rubro
;;
select rubro,sum(credito) as ingreso from mvt where Fecha<'04/01/2026' and rubro is not null group by rubro
;;
select rubro,sum(credito) as ingreso from mvt where Fecha<='06/30/2026' and rubro is not null group by rubro
;;
select rubro,sum(credito) as ingreso from mvt where Fecha>='04/01/2026' and   Fecha<='06/30/2026' and rubro is not null group by rubro
;;
select rubro,sum(valor) as valor from  reintegros where fecha<='06/30/2026'  and fecha>='04/01/2026' and rubro is not null group by rubro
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
select substring(numecuen from 1 for 4) as m.numecuen, p.nombCuen, m.debito, m.credito, m.fecha,m.cedulanit from mvt as m  left join pl as p on m.numeCuen=p.numeCuen where NumeCuen>='1' and NumeCuen<='2' and   m.Fecha>='01/01/2026 ' and m.Fecha<='12/31/2026 ' order by m.NumeCuen,fecha
;;
select substring(numecuen from 1 for 6) as m.numecuen, p.nombCuen from mvt as m left join pl as p on m.numeCuen=p.numeCuen
;;
select sum(case when Fecha<"02/01/2026" then Cantidad end) as Vienen, sum(case when Cantidad>0 and Fecha>="02/01/2026" and Fecha<="02/28/2026" then Cantidad end) as Entradas, sum(case when Cantidad<0 and Fecha>="02/01/2026" and Fecha<="02/28/2026" then Cantidad end) as Salidas, sum(case when Fecha<="02/28/2026" then Cantidad end) as Saldo from mvt where NumeCuen like '1105%' escape '\' and NumeCuen>='1105' and NumeCuen<'1106'
;;
select sum(cdr.valor) as total from certDispRubros as cdr join mvtCertDisp as cdp on cdp.icd=cdr.icd where cdr.rubroPptal='2''1' and cdp.fechaExped>='01/01/2026' and cdp.fechaExped<='12/31/2026' union all select sum(cdp.valor) as total from mvtCertDisp as cdp where cdp.rubroPptal='2''1' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and cdp.fechaExped>='01/01/2026' and cdp.fechaExped<='12/31/2026'
;;
select sum(cdr.valor) as total from certDispRubros as cdr join mvtCertDisp as cdp on cdp.icd=cdr.icd where cdr.rubroPptal='B' and cdp.fechaExped>='01/01/2026' and cdp.fechaExped<='12/31/2026' union all select sum(cdp.valor) as total from mvtCertDisp as cdp where cdp.rubroPptal='B' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and cdp.fechaExped>='01/01/2026' and cdp.fechaExped<='12/31/2026'
;;
select sum(centavos(debito)) as debito, sum(centavos(credito)) as credito from asientos
;;
select Sum(coalesce(Debito,0)-coalesce(Credito,0)) as SA from mvt where CedulaNIT='800' and NumeCuen= '1105' and Fecha<"01/01/2026"
;;
select Sum(coalesce(Debito,0)-coalesce(Credito,0)) as SA from mvt where CedulaNIT='O''Hara' and NumeCuen= '1105' and Fecha<"01/01/2026"
;;
select sum(coalesce(egreso,0)-coalesce(ingreso,0)) as total from mvtPptal where iCuenta='2''1' and tipoCuenta='E' union all select sum(valor) as total from reintegros where rubro='2''1' union all select -sum(valor) as total from certDispRubros where rubropptal='2''1' union all select -sum(cdp.valor) as total from mvtCertDisp as cdp where cdp.rubropptal='2''1' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd)
;;
select sum(coalesce(egreso,0)-coalesce(ingreso,0)) as total from mvtPptal where iCuenta='C' and tipoCuenta='E' union all select sum(valor) as total from reintegros where rubro='C' union all select -sum(valor) as total from certDispRubros where rubropptal='C' union all select -sum(cdp.valor) as total from mvtCertDisp as cdp where cdp.rubropptal='C' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd)
;;
select sum(coalesce(ingreso,0)-coalesce(egreso,0)) as aprobado from mvtPptal where iCuenta='1.9' and tipoCuenta='I'
;;
select sum(credito) as sumaCred, sum(debito) as sumaDeb from mvt where rubro='1.9'
;;
select sum(credito) as sumaCred, sum(debito) as sumaDeb from mvt where rubro='1.9' and fecha<='12/31/2026' and fecha>='01/01/2026'
;;
select Sum(Debito) as Deb, Sum(Credito) as Cred from mvt where NumeCuen like '24%' escape '\' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select sum(debito) as debito, sum(credito) as credito         from asientos
;;
select Sum(Debito) as Debito, Sum(Credito) as Credito from balTempEstados
;;
select Sum(Debito) as Debito, Sum(Credito) as Credito from balTempEstados where numecuen  like '_'
;;
select Sum(Debito) as Debito, Sum(Credito) as Credito from mvt where CedulaNIT='800' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select Sum(Debito) as Debito, Sum(Credito) as Credito from mvt where CedulaNIT='800' and NumeCuen= '1105' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select Sum(Debito) as Debito, Sum(Credito) as Credito from mvt where CedulaNIT='O''Hara' and NumeCuen= '1105' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select Sum(Debito) as Debito, Sum(Credito) as Credito from mvt where NumeCuen like '11%' escape '\' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select Sum(Debito) as sumDeb, sum(Credito) as sumCre from mvt where NumeCuen like '11%' escape '\' and Fecha<'01/01/2026'
;;
select Sum(debito) as sumDebito, sum(credito) as sumCredito from mvt where (Fecha>="03/01/2026" and Fecha<="03/31/2026" ) or fecha is null
;;
select Sum(debito) as sumDebito, sum(credito) as sumCredito from mvt where DescDocu="CE" and ((Fecha>="01/01/2026" and Fecha<="01/31/2026") or fecha is null)
;;
select Sum(debito) as sumDebito, sum(credito) as sumCredito from mvt where DescDocu='NC' and ((Fecha>="01/01/2026" and Fecha<="01/31/2026") or fecha is null)
;;
select Sum(Debito) as Total          from mvt where Centcost is not null          and Fecha>="01/01/2026" and Fecha<="12/31/2026"
;;
select Sum(Debito) as Total          from mvt where CentCost='ADM' and Fecha>="02/01/2026" and Fecha<="02/28/2026"
;;
select Sum(Debito) as Total from mvt where DescComp='FAC' and Fecha>="01/01/2026" and Fecha<="02/28/2026"
;;
select Sum(Debito) as Total from mvt where DescComp='O''' and Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select Sum(Debito) as Total from mvt where Fecha>="01/01/2026" and Fecha<="01/31/2026"
;;
select sum(egreso) as aprobado from mvtPptal as a  left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal) where icuenta='A' and b.fecha<='12/31/2026' and b.fecha>='01/03/2026'
;;
select sum(ingreso) as aprobado from mvtPptal as a  left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal) where icuenta='9.5' and b.fecha<='12/31/2025' and b.fecha>='01/01/1900'
;;
select sum(ingreso) as ingreso, sum(egreso) as egreso from asientoPptal
;;
select sum(m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end)*(case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end)) as total from certDispRubros as cdr join mvtRegPptal as rp on rp.icd=cdr.icd join mvtOrdenPago as op on op.irp=rp.irp cross join mvtmaestro as m on (m.op1=op.iop or m.op2=op.iop or m.op3=op.iop or m.op4=op.iop or m.op5=op.iop) where cdr.rubroPptal='C' and m.fecha>='12/30/1899' and m.fecha<='03/31/2026' union all select sum(m.valor*(case when (select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5))<>0 then 1.0*op.valor/(select sum(w.valor) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) else 1.0/(select count(*) from mvtOrdenPago as w where w.iop in (m.op1,m.op2,m.op3,m.op4,m.op5)) end)) as total from mvtCertDisp as cdp join mvtRegPptal as rp on rp.icd=cdp.icd join mvtOrdenPago as op on op.irp=rp.irp cross join mvtmaestro as m on (m.op1=op.iop or m.op2=op.iop or m.op3=op.iop or m.op4=op.iop or m.op5=op.iop) where cdp.rubroPptal='C' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and m.fecha>='12/30/1899' and m.fecha<='03/31/2026'
;;
select Sum(nuevoDebito) as saldoDebNue,Sum(nuevoCredito) as saldoCreNue from balTempEstados
;;
select Sum(nuevoDebito) as saldoDebNue,Sum(nuevoCredito) as saldoCreNue from balTempEstados where numecuen  like '_'
;;
select sum(op.valor*(case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end)) as total from certDispRubros as cdr join mvtRegPptal as rp on rp.icd=cdr.icd join mvtOrdenPago as op on op.irp=rp.irp where cdr.rubroPptal='A' and op.fechaExped>='07/01/2026' and op.fechaExped<='06/30/2026' union all select sum(op.valor) as total from mvtCertDisp as cdp join mvtRegPptal as rp on rp.icd=cdp.icd join mvtOrdenPago as op on op.irp=rp.irp where cdp.rubroPptal='A' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and op.fechaExped>='07/01/2026' and op.fechaExped<='06/30/2026'
;;
select sum(op.valor*(case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end)) as total from certDispRubros as cdr join mvtRegPptal as rp on rp.icd=cdr.icd join mvtOrdenPago as op on op.irp=rp.irp where cdr.rubroPptal='C' union all select sum(op.valor) as total from mvtCertDisp as cdp join mvtRegPptal as rp on rp.icd=cdp.icd join mvtOrdenPago as op on op.irp=rp.irp where cdp.rubroPptal='C' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd)
;;
select sum(rp.valor) as comprometido from mvtRegPptal as rp join certDispRubros as cdr on rp.icd=cdr.icd where certDispRubros.rubroPptal='2.1.2.02.01'
;;
select sum(rp.valor*(case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end)) as total from certDispRubros as cdr join mvtRegPptal as rp on rp.icd=cdr.icd  where cdr.rubroPptal='A' and rp.fechaExped>='04/01/2026' and rp.fechaExped<='06/30/2026' union all select sum(rp.valor) as total from mvtCertDisp as cdp join mvtRegPptal as rp on rp.icd=cdp.icd  where cdp.rubroPptal='A' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) and rp.fechaExped>='04/01/2026' and rp.fechaExped<='06/30/2026'
;;
select Sum(saldoDebito)as saldoDebito,Sum(saldoCredito) as saldoCredito from balTempEstados
;;
select Sum(saldoDebito)as saldoDebito,Sum(saldoCredito) as saldoCredito from balTempEstados where numecuen  like '_'
;;
select sum(subtotal) as total from ordenSumiTrabajo
;;
select sum(valor) as reintegrado from reintegros where rubro='%'
;;
select sum(valor) as reintegrado from reintegros where rubro='20''%'
;;
select sum(valor) as suma from mvtOrdenPago where irp=2
;;
select sum(valor) as sumaOP from mvtOrdenPago where iop in (11, 12, 13)
;;
select sum(valor) as sumaOP from mvtOrdenPago where iop in (11, 12, 13, 14)
;;
select sum(valor) as sumaOP from mvtOrdenPago where iop in (11, 12, 13, 14, 15)
;;
select sum(valor) as sumaOP from mvtOrdenPago where iop in (5)
;;
select sum(valor) as sumaOP from mvtOrdenPago where iop in (6, 5)
;;
select sum(valor) as total from certdisprubros as a where rubropptal like '%'
;;
select sum(valor) as total from certdisprubros as a where rubropptal like '20''%'
;;
select sum(valor) as total from mvtOrdenPago where irp=3
;;
select sum(valor) as total from mvtRegPptal where icd=2
;;
select tc.cedulanit, tc.nombre,mvt.numecuen,pl.nombcuen, sum(mvt.Debito) as Debitos, sum(mvt.Credito) as Creditos from mvt join tc on mvt.cedulanit=tc.cedulanit left join pl on pl.numecuen=mvt.numecuen where mvt.numeCuen like '24%' escape '\' and mvt.Fecha>="01/01/2026" and mvt.Fecha<="01/31/2026" group by tc.nombre,tc.cedulanit,mvt.numecuen,pl.nombcuen order by mvt.numecuen,tc.nombre
;;
select tc.cedulanit, tc.nombre,mvt.numecuen,pl.nombcuen, sum(mvt.Debito) as Debitos, sum(mvt.Credito) as Creditos from mvt join tc on mvt.cedulanit=tc.cedulanit left join pl on pl.numecuen=mvt.numecuen where mvt.numeCuen like '2408%' escape '\' and mvt.Fecha>="01/01/2026" and mvt.Fecha<="01/31/2026" group by tc.nombre,tc.cedulanit,mvt.numecuen,pl.nombcuen having abs(coalesce(sum(mvt.Debito),0)-coalesce(sum(mvt.Credito),0))>1e-9 order by mvt.numecuen,tc.nombre
;;
select tc.cedulanit, tc.nombre,mvt.numecuen,pl.nombcuen, sum(mvt.Debito) as Debitos, sum(mvt.Credito) as Creditos from mvt join tc on mvt.cedulanit=tc.cedulanit left join pl on pl.numecuen=mvt.numecuen where numeCuen like '2401%' and mvt.Fecha>='01/01/2026' and mvt.Fecha<='12/31/2026' group by tc.nombre,tc.cedulanit,mvt.numecuen,pl.nombcuen order by mvt.numecuen,tc.nombre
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
update infPpto set adicionado=200,apropiado=1000,trasladomas=0,trasladomenos=250.5 where rubro ='A'
;;
update infPpto set adicionado=200000,apropiado=1000000 where rubro ='1.2.05'
;;
update infPpto set adicionado=250000.5 where rubro ='1.2.10'
;;
update infPpto set apropiado=10 where rubro ='E'
;;
update infPpto set apropiado=1000,trasladomas=250.5,trasladomenos=0 where rubro ='B'
;;
update infPpto set apropiado=1234.56,trasladomas=-10.25,trasladomenos=0 where rubro ='X''1'
;;
update infPpto set apropiado=5000.75,reducido=0.75 where rubro ='I1'
;;
update infPpto set apropiadoreal=0,apropiado=0,adicionado=0,reducido=0,trasladomas=0,trasladomenos=0,cdpAntes=0,cdpMvt =0
;;
update infPpto set apropiadoreal=0,apropiado=0,cdpHastaFecha=0
;;
update infPpto set apropiadoreal=1000
;;
update infPpto set apropiadoreal=apropiado+adicionado-reducido+trasladomas-trasladomenos
;;
update infPpto set cdpantes=0,cdphastafecha=0,cdpmvt=0 where rubro ='R'
;;
update infPpto set cdpantes=0,cdphastafecha=0,cdpmvt=0,cpantes=0,cphastafecha=0,cpmvt=0,odpantes=0,odphastafecha=0,odpmvt=0,rpantes=0,rphastafecha=0,rpmvt=0 where rubro ='S'
;;
update infPpto set cdpantes=0,cdphastafecha=34.56,cdpmvt=34.56,cpantes=0,cphastafecha=0,cpmvt=0,odpantes=0,odphastafecha=0,odpmvt=0,rpantes=0,rphastafecha=0,rpmvt=0 where rubro ='X''1'
;;
update infPpto set cdpAntes=1200,disponibleCDP=apropiadoReal-cdpHastaFecha where rubro ='R'
;;
update infPpto set cdpantes=349.9,cdphastafecha=299.9,cdpmvt=-50,cpantes=0,cphastafecha=468.09,cpmvt=468.09,odpantes=125.34,odphastafecha=145.34,odpmvt=20,rpantes=299.91,rphastafecha=319.91,rpmvt=20 where rubro ='D'
;;
update infPpto set cdpHastaFecha=2000,disponibleCDP=apropiadoReal-2000 where rubro ='R'
;;
update infPpto set cdpHastaFecha=300,disponibleCDP=apropiadoReal-cdpHastaFecha  where rubro ='2.1.2.02.01'
;;
update infPpto set cdpMvt=800,disponibleCDP=apropiadoReal-cdpHastaFecha where rubro ='R'
;;
update infPpto set disponibleCDP=apropiadoReal-cdpHastaFecha
;;
update infPpto set disponibleCDP=apropiadoReal-cdpHastaFecha+reintegros
;;
update infPpto set reintegros=0
;;
update infPpto set reintegros=75 where rubro ='G'
;;
update mvt set rubro='1.5.1' where rubro='2.3.3'
;;
update mvt.db set numecuen='1105'+substring(numecuen from 5 for 14) where numecuen like '111005%'
;;
update mvtCertDisp set rubroPptal='1.5' where rubroPptal='2.3.3'
;;
update mvtOrdenPago set iop=iop+1,numedocu=cast((cast(numedocu as numeric(13))+1) as char(13)) where iop>=1
;;
update mvtpptal set egreso=0 where egreso is null
;;
update mvtPptal set icuenta='1.5' where icuenta='2.3.3' and upper(tipoCuenta)='E'
;;
update pac set icd=icd+1 where icd>=2
;;
update permisos set PASSWORD='$argon2id$v=19$m=65536,t=2,p=1$qtxQbvoJjtuR4lyuqRv8iw$KNZ7y4HRcsMknab7qDx2fzuy3OQ3w/O5diZV/ka1JyE' where LOGIN='ANA'
;;
update plPpto set iCuenta='1.5' where iCuenta='2.3.3' and tipoCuenta='E'
;;
update reintegros set rubro='1.5' where rubro='2.3.3'
;;
select icuenta as rubro, 0 as parte, sum(coalesce(egreso,0)-coalesce(ingreso,0)) as total from mvtPptal where tipoCuenta='E' and icuenta in ('A','B','C','2''1','Z') group by icuenta union all select rubro as rubro, 1 as parte, sum(valor) as total from reintegros where rubro in ('A','B','C','2''1','Z') group by rubro union all select rubropptal as rubro, 2 as parte, -sum(valor) as total from certDispRubros where rubropptal in ('A','B','C','2''1','Z') and rubropptal<>'' group by rubropptal union all select cdp.rubropptal as rubro, 3 as parte, -sum(cdp.valor) as total from mvtCertDisp as cdp where cdp.rubropptal in ('A','B','C','2''1','Z') and cdp.rubropptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) group by cdp.rubropptal
;;
select icuenta as rubro, 0 as parte, sum(coalesce(egreso,0)-coalesce(ingreso,0)) as total from mvtPptal where tipoCuenta='E' and icuenta in (select p.icuenta from plPpto as p where p.tipoCuenta='E') group by icuenta union all select rubro as rubro, 1 as parte, sum(valor) as total from reintegros where rubro in (select p.icuenta from plPpto as p where p.tipoCuenta='E') group by rubro union all select rubropptal as rubro, 2 as parte, -sum(valor) as total from certDispRubros where rubropptal in (select p.icuenta from plPpto as p where p.tipoCuenta='E') and rubropptal<>'' group by rubropptal union all select cdp.rubropptal as rubro, 3 as parte, -sum(cdp.valor) as total from mvtCertDisp as cdp where cdp.rubropptal in (select p.icuenta from plPpto as p where p.tipoCuenta='E') and cdp.rubropptal<>'' and not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd) group by cdp.rubropptal
;;
select icuenta as rubro, 0 as parte, sum(coalesce(ingreso,0)-coalesce(egreso,0)) as total from mvtPptal where tipoCuenta='I' and icuenta in ('1.9','1.8','Z') group by icuenta union all select rubro as rubro, 1 as parte, sum(credito) as total from mvt where rubro in ('1.9','1.8','Z') group by rubro union all select rubro as rubro, 2 as parte, sum(debito) as total from mvt where rubro in ('1.9','1.8','Z') group by rubro
;;
select icuenta as rubro, 0 as parte, sum(coalesce(ingreso,0)-coalesce(egreso,0)) as total from mvtPptal where tipoCuenta='I' and icuenta in (select p.icuenta from plPpto as p where p.tipoCuenta='I') group by icuenta union all select rubro as rubro, 1 as parte, sum(credito) as total from mvt where rubro in (select p.icuenta from plPpto as p where p.tipoCuenta='I') group by rubro union all select rubro as rubro, 2 as parte, sum(debito) as total from mvt where rubro in (select p.icuenta from plPpto as p where p.tipoCuenta='I') group by rubro
;;
select a.icuenta as rubro, 0 as parte, sum(a.egreso) as total from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal) where a.icuenta in (select p.icuenta from plPpto as p where p.tipoCuenta='E') and b.fecha<='12/31/2026' and b.fecha>='01/01/1900' group by a.icuenta
;;
select a.icuenta as rubro, 0 as parte, sum(a.ingreso) as total from mvtPptal as a left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal) where a.icuenta in (select p.icuenta from plPpto as p where p.tipoCuenta='I') and b.fecha<='12/31/2026' and b.fecha>='01/01/1900' group by a.icuenta
;;
select rubro as rubro, 0 as parte, sum(credito) as total from mvt where rubro in (select p.icuenta from plPpto as p where p.tipoCuenta='I') and fecha<='12/31/2026' and fecha>='01/01/1900' group by rubro union all select rubro as rubro, 1 as parte, sum(debito) as total from mvt where rubro in (select p.icuenta from plPpto as p where p.tipoCuenta='I') and fecha<='12/31/2026' and fecha>='01/01/1900' group by rubro
;;
select icuenta, ncuenta, tipoCuenta from plPpto where icuenta is not null
;;
select a.*, case when (select count(*) from pl where pl.numecuen=a.NumeCuen)=1 then (select max(nombcuen) from pl where pl.numecuen=a.NumeCuen) end as nombreCuentaLinea from asientosProg as a where a.iAstoProg=1
;;
update infPpto set apropiado=case rubro when 'G' then 1000 when 'R' then 5000 when 'S' then 700 else apropiado end where rubro in ('G','R','S')
;;
update infPpto set cdpHastaFecha=case rubro when 'R' then 2000 else cdpHastaFecha end, disponibleCDP=case rubro when 'R' then apropiadoReal-(2000) else disponibleCDP end where rubro in ('R')
;;
select icuenta, ncuenta from plppto where tipoCuenta='E' and icuenta in ('2.3.2')
;;
select numecuen, sum(encentavos(debito)) as Debito, sum(encentavos(credito)) as Credito from mvt where fecha <'06/01/2026' group by numecuen
;;
select Sum(encentavos(coalesce(Debito,0))-encentavos(coalesce(Credito,0)))/100.0 as SA from mvt where CedulaNIT='800' and NumeCuen= '1105' and Fecha<"01/01/2026"
;;
select descdocu, numedocu, sum(encentavos(debito))/100.0 as debito, sum(encentavos(credito))/100.0 as credito from mvt group by descdocu, numedocu having abs(coalesce(sum(encentavos(debito)),0)-coalesce(sum(encentavos(credito)),0))>10
;;
