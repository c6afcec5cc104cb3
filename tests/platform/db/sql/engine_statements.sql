-- Statements the application prepares directly on a connection, as it wrote them while its
-- tests ran (one per form). Each record ends with a line holding only ";;".
delete from asientosProg
;;
delete from certDispRubros where icd=?
;;
DELETE FROM mvt
;;
DELETE FROM mvt WHERE descdocu = 'CCA'
;;
DELETE FROM mvt WHERE descdocu=?1 AND numedocu=?2
;;
DELETE FROM mvtMaestro
;;
DELETE FROM mvtmaestro WHERE descdocu = 'CCA'
;;
DELETE FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2
;;
DELETE FROM mvtOrdenPago
;;
DELETE FROM mvtOrdenPago WHERE iop=?1
;;
delete from mvtOrdenServicio where iOrdenServicio=?
;;
delete from mvtOrdenSumiMaestro where iOrdenSuministro=?
;;
delete from mvtOrdenSuministro where iOrdenSuministro=?
;;
delete from mvtPptal where iMvtPptal=? and tipoMvtPptal=?
;;
delete from MvtPptalMaestro where iMvtPptal=? and tipoMvtPptal=?
;;
DELETE FROM mvtRegPptal
;;
DELETE FROM mvtRegPptal WHERE irp=?1
;;
DELETE FROM reintegros
;;
DELETE FROM reintegros WHERE rowid=?1
;;
insert into certDispRubros (icd, rubropptal, valor) values (?,?,?)
;;
INSERT INTO dg (codidocu, nombdocu) SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM dg WHERE codidocu = ?1)
;;
INSERT INTO mvt (fecha, descdocu, numedocu, numecuen, cedulanit, debito, credito) VALUES (?1, 'CSI', '1', ?2, ?3, ?4, ?5)
;;
INSERT INTO mvt (fecha, descdocu, numedocu, numecuen, debito, credito) VALUES (?1, 'CCA', '1', ?2, ?3, ?4)
;;
INSERT INTO mvt (numecuen, cedulanit, centCost, debito, credito, rubro, descdocu, numedocu, fecha, Detalle, descComp, numeComp) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)
;;
INSERT INTO mvt (numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, credito, Cantidad, rubro, descdocu, numedocu, fecha) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)
;;
INSERT INTO mvt (numecuen, cedulanit, detalle, debito, credito, descdocu, numedocu, fecha) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)
;;
insert into mvtCertDisp (FechaExped, fechaVenc, objetoGasto, valor, func, inv, vigFiscal, icd) values (?,?,?,?,?,?,?,?)
;;
INSERT INTO mvtMaestro (descdocu, numedocu) VALUES (?1, ?2)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha) VALUES ('', '0', '2026-03-01')
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, detalle) VALUES ('CE', '31', '2026-03-15', 'antes')
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, detalle) VALUES (?1, ?2, ?3, ?4)
;;
INSERT INTO mvtmaestro (descdocu, numedocu, fecha, qitems, valor, descuadre) VALUES ('CCA', '1', ?1, 1, ?2, ?3)
;;
INSERT INTO mvtmaestro (descdocu, numedocu, fecha, qitems, valor, descuadre) VALUES ('CSI', '1', ?1, ?2, ?3, ?4)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, tipoAsiento) VALUES ('_OP', '10', '2026-03-01', 'P')
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor) VALUES ('CE', '5', '2026-03-09', 0)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, detalle) VALUES ('CE', '100', '2026-03-02', 7, 'guardado')
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, detalle) VALUES ('CE', '100', '2026-03-02', 7, 'guardado'), ('CE', '101', '2026-03-02', 0, NULL)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, iusuario) VALUES ('CE', '40', '2026-03-02', 77, 'otro')
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5) VALUES ('CP', '12', '2027-01-10', 6, 5, NULL, NULL, NULL, NULL)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5) VALUES ('CP', '13', '2026-03-01', 0, NULL, NULL, NULL, NULL, NULL)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5) VALUES ('CP', '14', '2026-03-01', 100, 1, 1, NULL, NULL, 77)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5) VALUES ('CP', '3', '2026-06-30', 700, 4, 5, 6, NULL, NULL)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5) VALUES ('CP', '4', '2026-07-01', 860, 1, 2, 3, 6, NULL)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5) VALUES ('CP', '5', '2026-05-31', 1000, 7, 6, 5, 4, 3)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5) VALUES ('CP', '6', '2026-04-30', 100, 4, 4, NULL, NULL, NULL)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5) VALUES ('CP', '8', '2026-05-02', 80, NULL, NULL, 7, NULL, NULL)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5) VALUES ('XX', '7', '2026-02-05', 100, NULL, NULL, NULL, NULL, 3.5)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, qitems) VALUES (?1, ?2, ?3, ?4, ?5)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, qitems, descuadre) VALUES ('CE','A','2026-01-02',0,0,0)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, tipoAsiento) VALUES ('_OP', '1', '2026-02-11', 1, 'P')
;;
INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, detalle, valor, qitems, iusuario) VALUES ('P', ?1, ?2, ?3, ?4, ?5, ?6, ?7)
;;
INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) VALUES ('P', 'CE', '200', '2026-03-02', 5), ('P', '_OP', '5', '2026-03-02', 9)
;;
INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) VALUES ('P', 'CE', '3', '2026-03-01', 50)
;;
INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) VALUES (NULL, '_OP', '6', '2026-02-11', 100)
;;
INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor, detalle) VALUES ('P', 'CE', '200', '2026-03-02', 5, 'plantilla')
;;
INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5, qitems, iusuario) VALUES ('P', ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)
;;
INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, valor) VALUES ('P', 'CE', '105', 50)
;;
INSERT INTO mvtOrdenPago (iop) VALUES (?1)
;;
insert into mvtOrdenServicio (iOrdenServicio, Fecha, itercero, descServicio, irp, valor) values (?,?,?,?,?,?)
;;
insert into mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, irp) values (?,?,?,?,?,?,?)
;;
insert into mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) values (?,?,?,?)
;;
insert into mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso, cuentaDebito, cuentaCredito) values (?,?,?,?,?,?,?,?)
;;
insert into MvtPptalMaestro (iMvtPptal, tipoMvtPptal, fecha, detalle, iUsuario, version) values (?,?,?,?,?,?)
;;
insert into mvtRegPptal (FechaExped, fechaVenc, itercero, ICD, valor, func, inv, vigFiscal, objetoGasto, docAsociado, irp) values (?,?,?,?,?,?,?,?,?,?,?)
;;
insert into pac (icd) values (?)
;;
INSERT INTO reintegros (cdp, rubro, valor, justificacion, fecha, iusuario) VALUES (0, ?1, ?2, ?3, ?4, ?5)
;;
INSERT INTO temp2 (fecha, descdocu, numedocu, data, nombcuen, debito, credito) VALUES (?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?)
;;
SELECT 1 FROM CC WHERE CodiCent=?1
;;
SELECT 1 FROM CP WHERE codiComp=?1
;;
SELECT 1 FROM mvt WHERE descdocu=?1 AND numedocu=?2 LIMIT 1
;;
select 1 from mvtCertDisp where icd=?
;;
SELECT 1 FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2
;;
SELECT 1 FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2 AND tipoAsiento='P'
;;
SELECT 1 FROM mvtOrdenPago WHERE iop=?1
;;
SELECT 1 FROM mvtOrdenPago WHERE iop=?1 AND numeDocu=?2 AND coalesce(descdocu, ?3)=?3
;;
select 1 from mvtRegPptal where irp=?
;;
select 1 from pac where icd=?
;;
SELECT 1 FROM pl WHERE numecuen = ?1
;;
SELECT 1 FROM PL WHERE numecuen LIKE ?1 ESCAPE '\' AND numecuen<>?2 LIMIT 1
;;
SELECT 1 FROM PL WHERE numecuen>?1 AND numecuen<?2 AND substr(numecuen, 1, ?3)=?1 LIMIT 1
;;
select 1 from PlPpto where icuenta=? and tipoCuenta=?
;;
SELECT 1 FROM PlPpto WHERE iCuenta=?1 AND tipoCuenta='E'
;;
select 1 from PlPpto where tipoCuenta=? and icuenta like ? escape '\'
;;
SELECT 1 FROM TC WHERE (CedulaNIT = ?1 OR (?1 = '' AND CedulaNIT IS NULL))
;;
select 1 from TC where cedulaNit=?
;;
SELECT 1 FROM TC WHERE cedulanit=?1
;;
SELECT a.FechaExped FROM mvtRegPptal a JOIN mvtCertDisp b ON a.icd=b.icd WHERE a.irp=?1
;;
SELECT autoretiva, autoretret FROM TC WHERE cedulanit=?1
;;
SELECT centcost, exigterc FROM PL WHERE numecuen=?1
;;
select clave, version from "docVersion" where clase=?
;;
SELECT coalesce(descdocu, ''), coalesce(numeDocu, '') FROM mvtOrdenPago WHERE iop=?1
;;
SELECT coalesce(exigterc, ''), coalesce(centcost, '') FROM PL WHERE numecuen=?1
;;
SELECT coalesce(rubro, '') FROM reintegros WHERE rowid=?1
;;
SELECT coalesce(tipoAsiento, '') FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2
;;
select count(*) from mvt
;;
SELECT count(*) FROM pl WHERE substr(numecuen, 1, ?2) = ?1
;;
SELECT count(*), sum(valor), sum(CASE WHEN ICD IS NULL OR ICD=0 OR CAST(ICD AS TEXT)='' THEN 1 ELSE 0 END), (SELECT sum(valor) FROM mvtOrdenPago WHERE IRP=?1), (SELECT sum(valor) FROM mvtOrdenServicio WHERE irp=?1), (SELECT sum(valorTotal) FROM mvtOrdenSumiMaestro WHERE irp=?1) FROM mvtRegPptal WHERE irp=?1
;;
SELECT descdocu, numedocu, sum(debito), sum(credito) FROM Temp GROUP BY descdocu, numedocu ORDER BY descdocu, numedocu
;;
SELECT DISTINCT descdocu FROM mvtOrdenPago WHERE iop>=?1 AND descdocu IS NOT NULL
;;
SELECT DISTINCT numedocu FROM mvt WHERE descdocu=?1 AND numedocu IS NOT NULL UNION SELECT DISTINCT numedocu FROM mvtMaestro WHERE descdocu=?1 AND numedocu IS NOT NULL UNION SELECT DISTINCT numeDocu FROM mvtOrdenPago WHERE coalesce(descdocu, ?1)=?1 AND numeDocu IS NOT NULL
;;
SELECT EXISTS (SELECT 1 FROM mvt WHERE descdocu=?1 AND numedocu=?2) OR EXISTS (SELECT 1 FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2)
;;
SELECT fecha FROM MVT WHERE descdocu='CCA'
;;
SELECT iop FROM mvtOrdenPago WHERE IRP=?1 AND iop IS NOT NULL
;;
SELECT iop FROM mvtOrdenPago WHERE numeDocu=?2 AND coalesce(descdocu, ?1)=?1 ORDER BY iop LIMIT 1
;;
SELECT IRP, FechaExped, fechaVenc, itercero, valor, numeDocu, descdocu, iAstoProg, objetoGasto, numeroCheque, banco, valorCheque, valorEfectivo, (SELECT version FROM "docVersion" WHERE clase='OP' AND clave=?2) FROM mvtOrdenPago WHERE iop=?1
;;
SELECT m.descdocu, m.numedocu, m.fecha, sum(m.debito), count(*) FROM (SELECT descdocu, numedocu FROM mvt f WHERE (f.descdocu IS NULL OR f.numedocu IS NULL) GROUP BY descdocu, numedocu HAVING NOT EXISTS (SELECT 1 FROM mvtMaestro h WHERE (h.descdocu = f.descdocu OR (h.descdocu IS NULL AND f.descdocu IS NULL)) AND (h.numedocu = f.numedocu OR (h.numedocu IS NULL AND f.numedocu IS NULL)))) d JOIN mvt m ON (m.descdocu = d.descdocu OR (m.descdocu IS NULL AND d.descdocu IS NULL)) AND (m.numedocu = d.numedocu OR (m.numedocu IS NULL AND d.numedocu IS NULL)) GROUP BY m.descdocu, m.numedocu, m.fecha ORDER BY m.descdocu, m.numedocu, CASE WHEN m.fecha IS NULL THEN 0 ELSE 1 END, m.fecha
;;
SELECT m.descdocu, m.numedocu, m.fecha, sum(m.debito), count(*) FROM (SELECT descdocu, numedocu FROM mvt f WHERE f.descdocu IS NOT NULL AND f.numedocu IS NOT NULL GROUP BY descdocu, numedocu HAVING NOT EXISTS (SELECT 1 FROM mvtMaestro h WHERE h.descdocu = f.descdocu AND h.numedocu = f.numedocu)) d JOIN mvt m ON (m.descdocu = d.descdocu OR (m.descdocu IS NULL AND d.descdocu IS NULL)) AND (m.numedocu = d.numedocu OR (m.numedocu IS NULL AND d.numedocu IS NULL)) GROUP BY m.descdocu, m.numedocu, m.fecha ORDER BY m.descdocu, m.numedocu, CASE WHEN m.fecha IS NULL THEN 0 ELSE 1 END, m.fecha
;;
select max(icd) from mvtCertDisp
;;
select max(icd) from mvtCertDisp where icd<?
;;
SELECT max(iop) FROM mvtOrdenPago
;;
SELECT max(iop) FROM mvtOrdenPago WHERE iop<?1
;;
select max(irp) from mvtRegPptal
;;
select max(irp) from mvtRegPptal where irp<?
;;
SELECT numecuen, cedulanit, sum(debito), sum(credito) FROM mvt WHERE numecuen >= '1' AND numecuen < '4' GROUP BY numecuen, cedulanit
;;
SELECT numecuen, nombcuen FROM PL WHERE numecuen IS NOT NULL
;;
SELECT numecuen, sum(debito), sum(credito) FROM mvt WHERE (numecuen >= '4' AND numecuen < '8') OR numecuen LIKE '0%' GROUP BY numecuen
;;
SELECT r.rowid, v.version FROM reintegros r JOIN "docVersion" v ON v.clase='RI' AND v.clave=CAST(r.rowid AS TEXT)
;;
SELECT rowid, fecha, descdocu, numedocu, data, debito, credito FROM Temp ORDER BY rowid
;;
SELECT rubroPptal, valor FROM certDispRubros WHERE icd IS NULL
;;
select rubroPptal, valor from certDispRubros where icd=1 order by rowid
;;
SELECT rubroPptal, valor FROM certDispRubros WHERE icd=?1
;;
SELECT sum(credito), sum(debito) FROM mvt WHERE numecuen LIKE '4%'
;;
SELECT sum(debito), sum(credito) FROM mvt WHERE descdocu=?1 AND numedocu=?2
;;
SELECT sum(debito), sum(credito) FROM mvt WHERE numecuen >= '5' AND numecuen < '8'
;;
SELECT sum(debito), sum(credito) FROM Temp WHERE rowid IN (?,?,?)
;;
SELECT sum(valor) FROM certDispRubros WHERE rubroPptal='2.9.1'
;;
SELECT sum(valor) FROM mvtCertDisp
;;
SELECT sum(valor) FROM mvtCertDisp WHERE rubroPptal='2.8.1'
;;
SELECT sum(valor) FROM mvtOrdenPago
;;
SELECT sum(valor) FROM mvtOrdenPago WHERE IRP=101
;;
SELECT sum(valor) FROM mvtRegPptal
;;
select sum(valor) from mvtRegPptal where icd=?
;;
SELECT sum(valor) FROM mvtRegPptal WHERE ICD=?1
;;
select sum(valor) from mvtRegPptal where irp=? and icd=?
;;
select valor from mvtCertDisp where icd=?
;;
SELECT valor FROM mvtOrdenPago WHERE iop=?1 AND irp=?2
;;
SELECT valor FROM mvtOrdenPago WHERE irp=?1
;;
SELECT valor FROM mvtRegPptal WHERE irp=?1
;;
SELECT valor, rubroPptal FROM mvtCertDisp WHERE icd IS NULL
;;
SELECT valor, rubroPptal FROM mvtCertDisp WHERE icd=?1
;;
UPDATE mvt SET cedulanit = ?1 WHERE cedulanit = ?2
;;
UPDATE mvt SET numecuen = ?1 WHERE numecuen = ?2
;;
UPDATE mvt SET numedocu=?2 WHERE descdocu=?3 AND numedocu=?1
;;
update mvtCertDisp set FechaExped=?, fechaVenc=?, objetoGasto=?, valor=?, func=?, inv=?, vigFiscal=?, rubroPptal=null where icd=?
;;
update mvtCertDisp set icd=icd+?+? where icd>=?
;;
update mvtCertDisp set icd=icd-? where icd>=?
;;
UPDATE mvtMaestro SET descdocu=?1, numedocu=?2 WHERE descdocu=?3 AND numedocu=?4
;;
UPDATE mvtMaestro SET numedocu=?2 WHERE descdocu=?3 AND numedocu=?1
;;
UPDATE mvtMaestro SET numedocu=?3, fecha=?4, valor=?5, QItems=?6, Descuadre=0, iusuario=?7 WHERE descdocu=?1 AND numedocu=?2
;;
UPDATE mvtMaestro SET numedocu=?3, fecha=?4, valor=?5, QItems=?6, Descuadre=0, iusuario=?7, op1=12 WHERE descdocu=?1 AND numedocu=?2
;;
UPDATE mvtMaestro SET op1=op1+1 WHERE op1>=?1
;;
UPDATE mvtMaestro SET op1=op1-1 WHERE op1>=?1
;;
UPDATE mvtMaestro SET op2=op2+1 WHERE op2>=?1
;;
UPDATE mvtMaestro SET op2=op2-1 WHERE op2>=?1
;;
UPDATE mvtMaestro SET op3=op3+1 WHERE op3>=?1
;;
UPDATE mvtMaestro SET op3=op3-1 WHERE op3>=?1
;;
UPDATE mvtMaestro SET op4=op4+1 WHERE op4>=?1
;;
UPDATE mvtMaestro SET op4=op4-1 WHERE op4>=?1
;;
UPDATE mvtMaestro SET op5=op5+1 WHERE op5>=?1
;;
UPDATE mvtMaestro SET op5=op5-1 WHERE op5>=?1
;;
UPDATE mvtOrdenPago SET FechaExped=?2, fechaVenc=?3, itercero=?4, IRP=?5, valor=?6, numeDocu=?7, iAstoProg=?8, objetoGasto=?9, descdocu=?10, numeroCheque=?11, banco=?12 WHERE iop=?1
;;
UPDATE mvtOrdenPago SET FechaExped=?2, fechaVenc=?3, itercero=?4, IRP=?5, valor=?6, numeDocu=?7, iAstoProg=?8, objetoGasto=?9, descdocu=?10, numeroCheque=?11, banco=?12, valorCheque=?13 WHERE iop=?1
;;
UPDATE mvtOrdenPago SET FechaExped=?2, fechaVenc=?3, itercero=?4, IRP=?5, valor=?6, numeDocu=?7, iAstoProg=?8, objetoGasto=?9, descdocu=?10, numeroCheque=?11, banco=?12, valorEfectivo=?14 WHERE iop=?1
;;
UPDATE mvtOrdenPago SET iop=-(iop+1) WHERE iop>=?1
;;
UPDATE mvtOrdenPago SET iop=-(iop-1) WHERE iop>=?1
;;
UPDATE mvtOrdenPago SET iop=-iop WHERE iop<0
;;
UPDATE mvtOrdenPago SET itercero = ?1 WHERE itercero = ?2
;;
UPDATE mvtOrdenPago SET numedocu=?2 WHERE coalesce(descdocu, ?3)=?3 AND numedocu=?1
;;
update mvtOrdenServicio set iOrdenServicio=?, Fecha=?, itercero=?, descServicio=?, irp=?, valor=? where iOrdenServicio=?
;;
update mvtOrdenServicio set iOrdenServicio=iOrdenServicio+?+? where iOrdenServicio>=?
;;
update mvtOrdenServicio set iOrdenServicio=iOrdenServicio-? where iOrdenServicio>=?
;;
update mvtOrdenServicio set irp=? where iOrdenServicio=?
;;
update mvtOrdenServicio set irp=irp+?+? where irp>=?
;;
update mvtOrdenServicio set irp=irp-? where irp>=?
;;
update mvtOrdenServicio set irp=null where iOrdenServicio=? and irp=?
;;
update mvtOrdenSumiMaestro set iOrdenSuministro=?, Fecha=?, itercero=?, detalle=?, qItems=?, valorTotal=?, irp=? where iOrdenSuministro=?
;;
update mvtOrdenSumiMaestro set iOrdenSuministro=iOrdenSuministro+?+? where iOrdenSuministro>=?
;;
update mvtOrdenSumiMaestro set iOrdenSuministro=iOrdenSuministro-? where iOrdenSuministro>=?
;;
update mvtOrdenSumiMaestro set irp=? where iOrdenSuministro=?
;;
update mvtOrdenSumiMaestro set irp=irp+?+? where irp>=?
;;
update mvtOrdenSumiMaestro set irp=irp-? where irp>=?
;;
update mvtRegPptal set FechaExped=?, fechaVenc=?, itercero=?, ICD=?, valor=?, func=?, inv=?, vigFiscal=?, objetoGasto=?, docAsociado=? where irp=?
;;
update mvtRegPptal set icd=icd+?+? where icd>=?
;;
update mvtRegPptal set icd=icd-? where icd>=?
;;
update mvtRegPptal set irp=irp+?+? where irp>=?
;;
update mvtRegPptal set irp=irp-? where irp>=?
;;
UPDATE pl SET numecuen = ?1 WHERE numecuen = ?2
;;
UPDATE reintegros SET rubro=?2, valor=?3, fecha=?4, justificacion=?5 WHERE rowid=?1
;;
CREATE TABLE IF NOT EXISTS "mvtVersion" (descdocu VARCHAR(3), numedocu VARCHAR(15), version INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (descdocu, numedocu))
;;
CREATE TABLE IF NOT EXISTS "docVersion" (clase VARCHAR(3) NOT NULL, clave VARCHAR(40) NOT NULL, version INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (clase, clave))
;;
CREATE TABLE IF NOT EXISTS "versionPausa" (pausa INTEGER)
;;
insert into certDispRubros (icd, rubropptal, valor) values (?, ?, ?), (?, ?, ?)
;;
SELECT c.n, (SELECT sum(coalesce(egreso,0)-coalesce(ingreso,0)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(valor) FROM certDispRubros WHERE rubroPptal=c.k1), (SELECT sum(cdp.valor) FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=c.k1 AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)), (SELECT sum(valor) FROM reintegros WHERE rubro=c.k1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1 UNION ALL SELECT 1, CAST(?2 AS TEXT) UNION ALL SELECT 2, CAST(?3 AS TEXT) UNION ALL SELECT 3, CAST(?4 AS TEXT) UNION ALL SELECT 4, CAST(?5 AS TEXT) UNION ALL SELECT 5, CAST(?6 AS TEXT) UNION ALL SELECT 6, CAST(?7 AS TEXT) UNION ALL SELECT 7, CAST(?8 AS TEXT)) AS c
;;
SELECT c.n, sum(m.debito), sum(m.credito) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT) UNION ALL SELECT 2, CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 3, CAST(?7 AS TEXT), CAST(?8 AS TEXT) UNION ALL SELECT 4, CAST(?9 AS TEXT), CAST(?10 AS TEXT) UNION ALL SELECT 5, CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 6, CAST(?13 AS TEXT), CAST(?14 AS TEXT) UNION ALL SELECT 7, CAST(?15 AS TEXT), CAST(?16 AS TEXT)) AS c LEFT JOIN mvt AS m ON m.descdocu=c.k1 AND m.numedocu=c.k2 GROUP BY c.n
;;
SELECT c.n, (SELECT count(*) FROM mvtMaestro AS e WHERE e.descdocu=c.k1 AND e.numedocu=c.k2 AND e.tipoAsiento='P'), (SELECT iop FROM mvtOrdenPago WHERE numeDocu=c.k2 AND coalesce(descdocu, c.k1)=c.k1 ORDER BY iop LIMIT 1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT) UNION ALL SELECT 2, CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 3, CAST(?7 AS TEXT), CAST(?8 AS TEXT) UNION ALL SELECT 4, CAST(?9 AS TEXT), CAST(?10 AS TEXT) UNION ALL SELECT 5, CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 6, CAST(?13 AS TEXT), CAST(?14 AS TEXT) UNION ALL SELECT 7, CAST(?15 AS TEXT), CAST(?16 AS TEXT)) AS c
;;
select c.n, case when exists (select 1 from PlPpto where tipoCuenta=c.k1 and icuenta like c.k2 escape '\' and icuenta<>c.k3) then 0 else 1 end, case when exists (select 1 from PlPpto where icuenta=c.k3 and tipoCuenta=c.k1) then 1 else 0 end from (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2, CAST(?3 AS TEXT) AS k3 UNION ALL SELECT 1, CAST(?4 AS TEXT), CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 2, CAST(?7 AS TEXT), CAST(?8 AS TEXT), CAST(?9 AS TEXT) UNION ALL SELECT 3, CAST(?10 AS TEXT), CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 4, CAST(?13 AS TEXT), CAST(?14 AS TEXT), CAST(?15 AS TEXT) UNION ALL SELECT 5, CAST(?16 AS TEXT), CAST(?17 AS TEXT), CAST(?18 AS TEXT) UNION ALL SELECT 6, CAST(?19 AS TEXT), CAST(?20 AS TEXT), CAST(?21 AS TEXT) UNION ALL SELECT 7, CAST(?22 AS TEXT), CAST(?23 AS TEXT), CAST(?24 AS TEXT)) AS c
;;
insert into mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso, cuentaDebito, cuentaCredito) values (?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?)
;;
INSERT INTO mvt (numecuen, cedulanit, centCost, debito, credito, rubro, descdocu, numedocu, fecha, Detalle, descComp, numeComp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
;;
SELECT numecuen, cedulanit, sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM mvt WHERE numecuen >= '1' AND numecuen < '4' GROUP BY numecuen, cedulanit
;;
SELECT descdocu, numedocu, sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM Temp GROUP BY descdocu, numedocu ORDER BY descdocu, numedocu
;;
