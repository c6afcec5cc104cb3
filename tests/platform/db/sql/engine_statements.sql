-- Statements the application prepares directly on a connection, as it wrote them while its
-- tests ran on the file (one per form). Each record ends with a line holding only ";;". The
-- check after the tests compares it with what they ran; scripts/refresh-sql-corpus.sh rewrites
-- it. A statement that a test makes only on the file says so: "-- solo SQLite: why".
;;
ALTER TABLE "MVT__nueva" RENAME TO "MVT"
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "certDisp" NUMERIC
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "ctaPpto" VARCHAR(18)
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "descuadre" NUMERIC
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "detalle" MEMO
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "Ejecucion" NUMERIC
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "iusuario" VARCHAR(20)
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "op1" NUMERIC
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "op2" NUMERIC
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "op3" NUMERIC
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "op4" NUMERIC
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "op5" NUMERIC
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "qitems" INTEGER
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "tipoAsiento" VARCHAR(1)
;;
ALTER TABLE "mvtMaestro" ADD COLUMN "valor" NUMERIC
;;
ALTER TABLE "MvtPptalMaestro" ADD COLUMN "version" INTEGER
;;
ALTER TABLE "PL" ADD COLUMN "exigterc" VARCHAR(1)
;;
ALTER TABLE "tv_rebuild_mvt" RENAME TO "MVT"
;;
ALTER TABLE "tv_rebuild_mvtcertdisp" RENAME TO "mvtCertDisp"
;;
ALTER TABLE "tv_rebuild_pl" RENAME TO "PL"
;;
alter table mvtMaestro drop column tipoAsiento
;;
ALTER TABLE reintegros RENAME COLUMN valor TO valorViejo
;;
ALTER TABLE SaldosEntre RENAME TO SaldosEntreX
;;
ALTER TABLE SaldosEntreX RENAME TO SaldosEntre
;;
CREATE INDEX "asientosprog_Plantilla" ON "asientosprog" ("iAstoProg")
;;
CREATE INDEX "asientosprog_plantilla" ON "asientosprog" ("iastoprog")
;;
CREATE INDEX "CC_Codigo" ON "CC" ("CodiCent")
;;
CREATE INDEX "cc_codigo" ON "cc" ("codicent")
;;
CREATE INDEX "certDispRubros_Cdp" ON "certDispRubros" ("icd")
;;
CREATE INDEX "certdisprubros_cdp" ON "certdisprubros" ("icd")
;;
CREATE INDEX "certDispRubros_Rubro" ON "certDispRubros" ("rubroPptal")
;;
CREATE INDEX "certdisprubros_rubro" ON "certdisprubros" ("rubropptal")
;;
CREATE INDEX "CP_Codigo" ON "CP" ("CodiComp")
;;
CREATE INDEX "cp_codigo" ON "cp" ("codicomp")
;;
CREATE INDEX "DG_Codigo" ON "DG" ("CodiDocu")
;;
CREATE INDEX "dg_codigo" ON "dg" ("codidocu")
;;
CREATE INDEX "IdxNombre" ON "TC" ("nombre")
;;
CREATE INDEX "idxnombre" ON "tc" ("nombre")
;;
CREATE INDEX "MVT_Cuenta" ON "MVT" ("numecuen", "fecha", "debito", "credito")
;;
CREATE INDEX "mvt_cuenta" ON "mvt" ("numecuen", "fecha", "debito", "credito")
;;
CREATE INDEX "MVT_Documento" ON "MVT" ("descdocu", "numedocu")
;;
CREATE INDEX "mvt_documento" ON "mvt" ("descdocu", "numedocu")
;;
CREATE INDEX "MVT_Fecha" ON "MVT" ("fecha")
;;
CREATE INDEX "mvt_fecha" ON "mvt" ("fecha")
;;
CREATE INDEX "MVT_Rubro" ON "MVT" ("rubro", "fecha")
;;
CREATE INDEX "mvt_rubro" ON "mvt" ("rubro", "fecha")
;;
CREATE INDEX "MVT_Tercero" ON "MVT" ("cedulanit")
;;
CREATE INDEX "mvt_tercero" ON "mvt" ("cedulanit")
;;
CREATE INDEX "mvtCertDisp_Rubro" ON "mvtCertDisp" ("rubroPptal")
;;
CREATE INDEX "mvtcertdisp_rubro" ON "mvtcertdisp" ("rubropptal")
;;
CREATE INDEX "mvtMaestro_Documento" ON "mvtMaestro" ("descdocu", "numedocu")
;;
CREATE INDEX "mvtmaestro_documento" ON "mvtmaestro" ("descdocu", "numedocu")
;;
CREATE INDEX "mvtMaestro_Fecha" ON "mvtMaestro" ("fecha")
;;
CREATE INDEX "mvtmaestro_fecha" ON "mvtmaestro" ("fecha")
;;
CREATE INDEX "mvtMaestro_Op1" ON "mvtMaestro" ("op1")
;;
CREATE INDEX "mvtmaestro_op1" ON "mvtmaestro" ("op1")
;;
CREATE INDEX "mvtMaestro_Op2" ON "mvtMaestro" ("op2")
;;
CREATE INDEX "mvtmaestro_op2" ON "mvtmaestro" ("op2")
;;
CREATE INDEX "mvtMaestro_Op3" ON "mvtMaestro" ("op3")
;;
CREATE INDEX "mvtmaestro_op3" ON "mvtmaestro" ("op3")
;;
CREATE INDEX "mvtMaestro_Op4" ON "mvtMaestro" ("op4")
;;
CREATE INDEX "mvtmaestro_op4" ON "mvtmaestro" ("op4")
;;
CREATE INDEX "mvtMaestro_Op5" ON "mvtMaestro" ("op5")
;;
CREATE INDEX "mvtmaestro_op5" ON "mvtmaestro" ("op5")
;;
CREATE INDEX "mvtOrdenPago_Rp" ON "mvtOrdenPago" ("IRP")
;;
CREATE INDEX "mvtordenpago_rp" ON "mvtordenpago" ("irp")
;;
CREATE INDEX "mvtOrdenServicio_Rp" ON "mvtOrdenServicio" ("irp")
;;
CREATE INDEX "mvtordenservicio_rp" ON "mvtordenservicio" ("irp")
;;
CREATE INDEX "mvtOrdenSumiMaestro_Rp" ON "mvtOrdenSumiMaestro" ("irp")
;;
CREATE INDEX "mvtordensumimaestro_rp" ON "mvtordensumimaestro" ("irp")
;;
CREATE INDEX "mvtOrdenSuministro_Orden" ON "mvtOrdenSuministro" ("iOrdenSuministro")
;;
CREATE INDEX "mvtordensuministro_orden" ON "mvtordensuministro" ("iordensuministro")
;;
CREATE INDEX "mvtPptal_Egreso" ON "mvtPptal" ("egreso")
;;
CREATE INDEX "mvtpptal_egreso" ON "mvtpptal" ("egreso")
;;
CREATE INDEX "mvtPptal_Ingreso" ON "mvtPptal" ("ingreso")
;;
CREATE INDEX "mvtpptal_ingreso" ON "mvtpptal" ("ingreso")
;;
CREATE INDEX "mvtPptal_Movimiento" ON "mvtPptal" ("iMvtPptal", "tipoMvtPptal")
;;
CREATE INDEX "mvtpptal_movimiento" ON "mvtpptal" ("imvtpptal", "tipomvtpptal")
;;
CREATE INDEX "mvtPptal_RubroTipo" ON "mvtPptal" ("icuenta", "tipoCuenta")
;;
CREATE INDEX "mvtpptal_rubrotipo" ON "mvtpptal" ("icuenta", "tipocuenta")
;;
CREATE INDEX "MvtPptalMaestro_Movimiento" ON "MvtPptalMaestro" ("iMvtPptal", "tipoMvtPptal")
;;
CREATE INDEX "mvtpptalmaestro_movimiento" ON "mvtpptalmaestro" ("imvtpptal", "tipomvtpptal")
;;
CREATE INDEX "mvtRegPptal_Cdp" ON "mvtRegPptal" ("ICD")
;;
CREATE INDEX "mvtregpptal_cdp" ON "mvtregpptal" ("icd")
;;
CREATE INDEX "permisos_Login" ON "permisos" ("LOGIN")
;;
CREATE INDEX "permisos_login" ON "permisos" ("login")
;;
CREATE INDEX "reintegros_Rubro" ON "reintegros" ("rubro")
;;
CREATE INDEX "reintegros_rubro" ON "reintegros" ("rubro")
;;
CREATE INDEX IdxNombre ON TC (nombre COLLATE ES)
;;
create index IdxNombre on TC (nombre)
;;
CREATE INDEX IF NOT EXISTS "asientosprog_Plantilla" ON "ASIENTOSPROG_2" ("iAstoProg")
;;
CREATE INDEX IF NOT EXISTS "CC_Codigo" ON "CC_2" ("CodiCent")
;;
CREATE INDEX IF NOT EXISTS "certDispRubros_Cdp" ON "CERTDISPRUBROS_2" ("icd")
;;
CREATE INDEX IF NOT EXISTS "certDispRubros_Rubro" ON "CERTDISPRUBROS_2" ("rubroPptal")
;;
CREATE INDEX IF NOT EXISTS "CP_Codigo" ON "CP_2" ("CodiComp")
;;
CREATE INDEX IF NOT EXISTS "DG_Codigo" ON "DG_2" ("CodiDocu")
;;
CREATE INDEX IF NOT EXISTS "IdxNombre" ON "TC_2" ("nombre")
;;
CREATE INDEX IF NOT EXISTS "MVT_Cuenta" ON "MVT" ("numecuen", "fecha", "debito", "credito")
;;
CREATE INDEX IF NOT EXISTS "MVT_Cuenta" ON "MVT_2" ("numecuen", "fecha", "debito", "credito")
;;
CREATE INDEX IF NOT EXISTS "MVT_Detalle" ON "MVT" (detalle)
;;
CREATE INDEX IF NOT EXISTS "MVT_Documento" ON "MVT" ("descdocu", "numedocu")
;;
CREATE INDEX IF NOT EXISTS "MVT_Documento" ON "MVT_2" ("descdocu", "numedocu")
;;
CREATE INDEX IF NOT EXISTS "MVT_Fecha" ON "MVT" ("fecha")
;;
CREATE INDEX IF NOT EXISTS "MVT_Fecha" ON "MVT_2" ("fecha")
;;
CREATE INDEX IF NOT EXISTS "MVT_Rubro" ON "MVT" ("rubro", "fecha")
;;
CREATE INDEX IF NOT EXISTS "MVT_Rubro" ON "MVT_2" ("rubro", "fecha")
;;
CREATE INDEX IF NOT EXISTS "MVT_Tercero" ON "MVT" ("cedulanit")
;;
CREATE INDEX IF NOT EXISTS "MVT_Tercero" ON "MVT_2" ("cedulanit")
;;
CREATE INDEX IF NOT EXISTS "mvtCertDisp_Rubro" ON "mvtCertDisp" ("rubroPptal")
;;
CREATE INDEX IF NOT EXISTS "mvtCertDisp_Rubro" ON "MVTCERTDISP_2" ("rubroPptal")
;;
CREATE INDEX IF NOT EXISTS "mvtMaestro_Documento" ON "MVTMAESTRO_2" ("descdocu", "numedocu")
;;
CREATE INDEX IF NOT EXISTS "mvtMaestro_Fecha" ON "MVTMAESTRO_2" ("fecha")
;;
CREATE INDEX IF NOT EXISTS "mvtMaestro_Op1" ON "MVTMAESTRO_2" ("op1")
;;
CREATE INDEX IF NOT EXISTS "mvtMaestro_Op2" ON "MVTMAESTRO_2" ("op2")
;;
CREATE INDEX IF NOT EXISTS "mvtMaestro_Op3" ON "MVTMAESTRO_2" ("op3")
;;
CREATE INDEX IF NOT EXISTS "mvtMaestro_Op4" ON "MVTMAESTRO_2" ("op4")
;;
CREATE INDEX IF NOT EXISTS "mvtMaestro_Op5" ON "MVTMAESTRO_2" ("op5")
;;
CREATE INDEX IF NOT EXISTS "mvtOrdenPago_Rp" ON "MVTORDENPAGO_2" ("IRP")
;;
CREATE INDEX IF NOT EXISTS "mvtOrdenServicio_Rp" ON "MVTORDENSERVICIO_2" ("irp")
;;
CREATE INDEX IF NOT EXISTS "mvtOrdenSumiMaestro_Rp" ON "MVTORDENSUMIMAESTRO_2" ("irp")
;;
CREATE INDEX IF NOT EXISTS "mvtOrdenSuministro_Orden" ON "MVTORDENSUMINISTRO_2" ("iOrdenSuministro")
;;
CREATE INDEX IF NOT EXISTS "mvtPptal_Egreso" ON "MVTPPTAL_2" ("egreso")
;;
CREATE INDEX IF NOT EXISTS "mvtPptal_Ingreso" ON "MVTPPTAL_2" ("ingreso")
;;
CREATE INDEX IF NOT EXISTS "mvtPptal_Movimiento" ON "MVTPPTAL_2" ("iMvtPptal", "tipoMvtPptal")
;;
CREATE INDEX IF NOT EXISTS "mvtPptal_RubroTipo" ON "MVTPPTAL_2" ("icuenta", "tipoCuenta")
;;
CREATE INDEX IF NOT EXISTS "MvtPptalMaestro_Movimiento" ON "MVTPPTALMAESTRO_2" ("iMvtPptal", "tipoMvtPptal")
;;
CREATE INDEX IF NOT EXISTS "mvtRegPptal_Cdp" ON "MVTREGPPTAL_2" ("ICD")
;;
CREATE INDEX IF NOT EXISTS "permisos_Login" ON "PERMISOS_2" ("LOGIN")
;;
CREATE INDEX IF NOT EXISTS "PL_Nombre" ON "PL" (nombcuen)
;;
CREATE INDEX IF NOT EXISTS "PL_Nombre" ON "PL_2" (nombcuen)
;;
CREATE INDEX IF NOT EXISTS "reintegros_Rubro" ON "REINTEGROS_2" ("rubro")
;;
CREATE INDEX PL_Nombre ON PL (nombcuen)
;;
CREATE TABLE "articulos" ("iArticulo" VARCHAR(12), "nArticulo" VARCHAR(60), PRIMARY KEY ("iArticulo"))
;;
CREATE TABLE "articulos" ("iArticulo" VARCHAR(12), "nArticulo" VARCHAR(60), PRIMARY KEY ("iarticulo"))
;;
CREATE TABLE "ARTICULOS_2" ("iArticulo" VARCHAR(12), "nArticulo" VARCHAR(60), PRIMARY KEY ("iArticulo"))
;;
CREATE TABLE "asientoPptal" ("icuenta" VARCHAR(18), "tipoCuenta" VARCHAR(1), "ingreso" NUMERIC, "egreso" NUMERIC, "cuentaDebito" VARCHAR(18), "cuentaCredito" VARCHAR(18), "check" BOOLEAN)
;;
CREATE TABLE "asientopptal" ("icuenta" VARCHAR(18), "tipoCuenta" VARCHAR(1), "ingreso" NUMERIC, "egreso" NUMERIC, "cuentaDebito" VARCHAR(18), "cuentaCredito" VARCHAR(18), "check" BOOLEAN)
;;
CREATE TABLE "ASIENTOPPTAL_2" ("icuenta" VARCHAR(18), "tipoCuenta" VARCHAR(1), "ingreso" NUMERIC, "egreso" NUMERIC, "cuentaDebito" VARCHAR(18), "cuentaCredito" VARCHAR(18), "check" BOOLEAN)
;;
CREATE TABLE "asientos" ("NUMECUEN" VARCHAR(18), "CEDULANIT" VARCHAR(18), "DETALLE" VARCHAR(254), "CENTCOST" VARCHAR(10), "DESCCOMP" VARCHAR(3), "NUMECOMP" VARCHAR(15), "DEBITO" NUMERIC, "CREDITO" NUMERIC, "Cantidad" NUMERIC, "rubro" VARCHAR(18), "DESCDOCU" VARCHAR(3), "NUMEDOCU" VARCHAR(15), "Check" BOOLEAN, "CheckTercero" BOOLEAN)
;;
CREATE TABLE "ASIENTOS_2" ("NUMECUEN" VARCHAR(18), "CEDULANIT" VARCHAR(18), "DETALLE" VARCHAR(254), "CENTCOST" VARCHAR(10), "DESCCOMP" VARCHAR(3), "NUMECOMP" VARCHAR(15), "DEBITO" NUMERIC, "CREDITO" NUMERIC, "Cantidad" NUMERIC, "rubro" VARCHAR(18), "DESCDOCU" VARCHAR(3), "NUMEDOCU" VARCHAR(15), "Check" BOOLEAN, "CheckTercero" BOOLEAN)
;;
CREATE TABLE "asientosprog" ("iAstoProg" INTEGER, "numeCuen" VARCHAR(18), "naturaleza" VARCHAR(1), "rubro" VARCHAR(18))
;;
CREATE TABLE "ASIENTOSPROG_2" ("iAstoProg" INTEGER, "numeCuen" VARCHAR(18), "naturaleza" VARCHAR(1), "rubro" VARCHAR(18))
;;
CREATE TABLE "asientosProgCfg" ("iAstoProg" INTEGER, "nAstoProg" VARCHAR(60), "descDocu" VARCHAR(3), "requiereTercero" VARCHAR(1), "Detalle" VARCHAR(254), PRIMARY KEY ("iAstoProg"))
;;
CREATE TABLE "asientosprogcfg" ("iAstoProg" INTEGER, "nAstoProg" VARCHAR(60), "descDocu" VARCHAR(3), "requiereTercero" VARCHAR(1), "Detalle" VARCHAR(254), PRIMARY KEY ("iastoprog"))
;;
CREATE TABLE "ASIENTOSPROGCFG_2" ("iAstoProg" INTEGER, "nAstoProg" VARCHAR(60), "descDocu" VARCHAR(3), "requiereTercero" VARCHAR(1), "Detalle" VARCHAR(254), PRIMARY KEY ("iAstoProg"))
;;
CREATE TABLE "baltempestados" ("Numecuen" VARCHAR(18), "NombCuen" VARCHAR(60), "SaldoDebito" NUMERIC, "SaldoCredito" NUMERIC, "Pasasaldo" NUMERIC, "Debito" NUMERIC, "Credito" NUMERIC, "NuevoDebito" NUMERIC, "NuevoCredito" NUMERIC, "NuevoSaldo" NUMERIC)
;;
CREATE TABLE "BALTEMPESTADOS_2" ("Numecuen" VARCHAR(18), "NombCuen" VARCHAR(60), "SaldoDebito" NUMERIC, "SaldoCredito" NUMERIC, "Pasasaldo" NUMERIC, "Debito" NUMERIC, "Credito" NUMERIC, "NuevoDebito" NUMERIC, "NuevoCredito" NUMERIC, "NuevoSaldo" NUMERIC)
;;
CREATE TABLE "CC" ("CodiCent" VARCHAR(10), "NombCent" VARCHAR(60))
;;
CREATE TABLE "cc" ("CodiCent" VARCHAR(10), "NombCent" VARCHAR(60))
;;
CREATE TABLE "CC_2" ("CodiCent" VARCHAR(10), "NombCent" VARCHAR(60))
;;
CREATE TABLE "certDispRubros" ("icd" NUMERIC, "rubroPptal" VARCHAR(18), "valor" NUMERIC)
;;
CREATE TABLE "certdisprubros" ("icd" NUMERIC, "rubroPptal" VARCHAR(18), "valor" NUMERIC)
;;
CREATE TABLE "CERTDISPRUBROS_2" ("icd" NUMERIC, "rubroPptal" VARCHAR(18), "valor" NUMERIC)
;;
CREATE TABLE "cfgOV" ("usoPropio" BOOLEAN)
;;
CREATE TABLE "Config" ("ReteFuente" VARCHAR(18), "ReteIva" VARCHAR(18))
;;
CREATE TABLE "ConfigContab" ("NContabilidad" VARCHAR(10), "IEmpresa" VARCHAR(100), "NIT" VARCHAR(20), "acuerdo" VARCHAR(254), "rector" VARCHAR(60), "auxiliar" VARCHAR(60), "tallivar" VARCHAR(60), "Utilidad" VARCHAR(18), "Perdida" VARCHAR(18), "NCargo1" VARCHAR(60), "NCargo2" VARCHAR(60), "NCargo3" VARCHAR(60), "ICargo1" VARCHAR(60), "ICargo2" VARCHAR(60), "ICargo3" VARCHAR(60), "encabezado1" VARCHAR(100), "encabezado2" VARCHAR(100), "encabezado3" VARCHAR(100))
;;
CREATE TABLE "configcontab" ("NContabilidad" VARCHAR(10), "IEmpresa" VARCHAR(100), "NIT" VARCHAR(20), "acuerdo" VARCHAR(254), "rector" VARCHAR(60), "auxiliar" VARCHAR(60), "tallivar" VARCHAR(60), "Utilidad" VARCHAR(18), "Perdida" VARCHAR(18), "NCargo1" VARCHAR(60), "NCargo2" VARCHAR(60), "NCargo3" VARCHAR(60), "ICargo1" VARCHAR(60), "ICargo2" VARCHAR(60), "ICargo3" VARCHAR(60), "encabezado1" VARCHAR(100), "encabezado2" VARCHAR(100), "encabezado3" VARCHAR(100))
;;
CREATE TABLE "CONFIGCONTAB_2" ("NContabilidad" VARCHAR(10), "IEmpresa" VARCHAR(100), "NIT" VARCHAR(20), "acuerdo" VARCHAR(254), "rector" VARCHAR(60), "auxiliar" VARCHAR(60), "tallivar" VARCHAR(60), "Utilidad" VARCHAR(18), "Perdida" VARCHAR(18), "NCargo1" VARCHAR(60), "NCargo2" VARCHAR(60), "NCargo3" VARCHAR(60), "ICargo1" VARCHAR(60), "ICargo2" VARCHAR(60), "ICargo3" VARCHAR(60), "encabezado1" VARCHAR(100), "encabezado2" VARCHAR(100), "encabezado3" VARCHAR(100))
;;
CREATE TABLE "contabs" ("NContabilidad" VARCHAR(10), "rutaContabilidad" VARCHAR(255), "anio" INTEGER, "Activa" VARCHAR(1))
;;
CREATE TABLE "copiaMvt" ("numecuen" VARCHAR(18), "cedulanit" VARCHAR(18), "detalle" VARCHAR(254), "centcost" VARCHAR(10), "desccomp" VARCHAR(3), "numecomp" VARCHAR(15), "debito" NUMERIC, "credito" NUMERIC, "Cantidad" NUMERIC, "rubro" VARCHAR(18), "descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "fecha" DATE)
;;
CREATE TABLE "copiaPlPpto" ("iCuenta" VARCHAR(18), "nCuenta" VARCHAR(60), "tipoCuenta" VARCHAR(1), "fuente" VARCHAR(129), PRIMARY KEY ("tipoCuenta", "iCuenta"))
;;
CREATE TABLE "CP" ("CodiComp" VARCHAR(3), "NombComp" VARCHAR(60))
;;
CREATE TABLE "cp" ("CodiComp" VARCHAR(3), "NombComp" VARCHAR(60))
;;
CREATE TABLE "CP_2" ("CodiComp" VARCHAR(3), "NombComp" VARCHAR(60))
;;
CREATE TABLE "DG" ("CodiDocu" VARCHAR(3), "NombDocu" VARCHAR(60), "ExigeMvtPptal" VARCHAR(1), "esIngreso" VARCHAR(1))
;;
CREATE TABLE "dg" ("CodiDocu" VARCHAR(3), "NombDocu" VARCHAR(60), "ExigeMvtPptal" VARCHAR(1), "esIngreso" VARCHAR(1))
;;
CREATE TABLE "DG_2" ("CodiDocu" VARCHAR(3), "NombDocu" VARCHAR(60), "ExigeMvtPptal" VARCHAR(1), "esIngreso" VARCHAR(1))
;;
CREATE TABLE "docversion" ("clase" VARCHAR(3), "clave" VARCHAR(40), "version" INTEGER, PRIMARY KEY ("clase", "clave"))
;;
CREATE TABLE "docVersion" (clase VARCHAR(3) NOT NULL, clave VARCHAR(40) NOT NULL, version INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (clase, clave))
;;
CREATE TABLE "DOCVERSION_2" (clase VARCHAR(3) NOT NULL, clave VARCHAR(40) NOT NULL, version INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (clase, clave))
;;
CREATE TABLE "imputPptalCD" ("icd" NUMERIC, "rubroPptal" VARCHAR(18), "valor" NUMERIC)
;;
CREATE TABLE "imputpptalcd" ("icd" NUMERIC, "rubroPptal" VARCHAR(18), "valor" NUMERIC)
;;
CREATE TABLE "IMPUTPPTALCD_2" ("icd" NUMERIC, "rubroPptal" VARCHAR(18), "valor" NUMERIC)
;;
CREATE TABLE "MVT" ("numecuen" VARCHAR(18), "cedulanit" VARCHAR(18), "detalle" VARCHAR(254), "centcost" VARCHAR(10), "desccomp" VARCHAR(3), "numecomp" VARCHAR(15), "debito" NUMERIC, "credito" NUMERIC, "Cantidad" NUMERIC, "rubro" VARCHAR(18), "descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "fecha" DATE)
;;
CREATE TABLE "mvt" ("numecuen" VARCHAR(18), "cedulanit" VARCHAR(18), "detalle" VARCHAR(254), "centcost" VARCHAR(10), "desccomp" VARCHAR(3), "numecomp" VARCHAR(15), "debito" NUMERIC, "credito" NUMERIC, "Cantidad" NUMERIC, "rubro" VARCHAR(18), "descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "fecha" DATE)
;;
CREATE TABLE "MVT_2" ("numecuen" VARCHAR(18), "cedulanit" VARCHAR(18), "detalle" VARCHAR(254), "centcost" VARCHAR(10), "desccomp" VARCHAR(3), "numecomp" VARCHAR(15), "debito" NUMERIC, "credito" NUMERIC, "Cantidad" NUMERIC, "rubro" VARCHAR(18), "descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "fecha" DATE)
;;
CREATE TABLE "MVT__nueva" ("numecuen" VARCHAR(18), "cedulanit" VARCHAR(18), "detalle" VARCHAR(254), "centcost" VARCHAR(10), "desccomp" VARCHAR(3), "numecomp" VARCHAR(15), "debito" NUMERIC, "credito" NUMERIC, "Cantidad" NUMERIC, "rubro" VARCHAR(18), "descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "fecha" DATE)
;;
CREATE TABLE "mvtCertDisp" ("icd" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "objetoGasto" VARCHAR(254), "valor" NUMERIC, "func" NUMERIC, "inv" NUMERIC, "vigFiscal" VARCHAR(10), "rubroPptal" VARCHAR(18), PRIMARY KEY ("icd"))
;;
CREATE TABLE "mvtcertdisp" ("icd" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "objetoGasto" VARCHAR(254), "valor" NUMERIC, "func" NUMERIC, "inv" NUMERIC, "vigFiscal" VARCHAR(10), "rubroPptal" VARCHAR(18), PRIMARY KEY ("icd"))
;;
CREATE TABLE "MVTCERTDISP_2" ("icd" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "objetoGasto" VARCHAR(254), "valor" NUMERIC, "func" NUMERIC, "inv" NUMERIC, "vigFiscal" VARCHAR(10), "rubroPptal" VARCHAR(18), PRIMARY KEY ("icd"))
;;
CREATE TABLE "mvtMaestro" ("descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "fecha" DATE, "valor" NUMERIC, "op1" NUMERIC, "op2" NUMERIC, "op3" NUMERIC, "op4" NUMERIC, "op5" NUMERIC, "qitems" INTEGER, "descuadre" NUMERIC, "iusuario" VARCHAR(20), "tipoAsiento" VARCHAR(1), "detalle" MEMO, "ctaPpto" VARCHAR(18), "certDisp" NUMERIC, "Ejecucion" NUMERIC)
;;
CREATE TABLE "mvtmaestro" ("descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "fecha" DATE, "valor" NUMERIC, "op1" NUMERIC, "op2" NUMERIC, "op3" NUMERIC, "op4" NUMERIC, "op5" NUMERIC, "qitems" INTEGER, "descuadre" NUMERIC, "iusuario" VARCHAR(20), "tipoAsiento" VARCHAR(1), "detalle" MEMO, "ctaPpto" VARCHAR(18), "certDisp" NUMERIC, "Ejecucion" NUMERIC)
;;
CREATE TABLE "MVTMAESTRO_2" ("descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "fecha" DATE, "valor" NUMERIC, "op1" NUMERIC, "op2" NUMERIC, "op3" NUMERIC, "op4" NUMERIC, "op5" NUMERIC, "qitems" INTEGER, "descuadre" NUMERIC, "iusuario" VARCHAR(20), "tipoAsiento" VARCHAR(1), "detalle" MEMO, "ctaPpto" VARCHAR(18), "certDisp" NUMERIC, "Ejecucion" NUMERIC)
;;
CREATE TABLE "mvtOrdenPago" ("iop" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "itercero" VARCHAR(18), "IRP" NUMERIC, "valor" NUMERIC, "numeDocu" VARCHAR(15), "descdocu" VARCHAR(3), "iAstoProg" INTEGER, "objetoGasto" VARCHAR(254), "valorCheque" NUMERIC, "numeroCheque" VARCHAR(20), "banco" VARCHAR(60), "valorEfectivo" NUMERIC, PRIMARY KEY ("iop"))
;;
CREATE TABLE "mvtordenpago" ("iop" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "itercero" VARCHAR(18), "IRP" NUMERIC, "valor" NUMERIC, "numeDocu" VARCHAR(15), "descdocu" VARCHAR(3), "iAstoProg" INTEGER, "objetoGasto" VARCHAR(254), "valorCheque" NUMERIC, "numeroCheque" VARCHAR(20), "banco" VARCHAR(60), "valorEfectivo" NUMERIC, PRIMARY KEY ("iop"))
;;
CREATE TABLE "MVTORDENPAGO_2" ("iop" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "itercero" VARCHAR(18), "IRP" NUMERIC, "valor" NUMERIC, "numeDocu" VARCHAR(15), "descdocu" VARCHAR(3), "iAstoProg" INTEGER, "objetoGasto" VARCHAR(254), "valorCheque" NUMERIC, "numeroCheque" VARCHAR(20), "banco" VARCHAR(60), "valorEfectivo" NUMERIC, PRIMARY KEY ("iop"))
;;
CREATE TABLE "mvtOrdenServicio" ("iOrdenServicio" NUMERIC, "Fecha" DATE, "itercero" VARCHAR(18), "descServicio" MEMO, "irp" NUMERIC, "valor" NUMERIC, "iop" NUMERIC, PRIMARY KEY ("iOrdenServicio"))
;;
CREATE TABLE "mvtordenservicio" ("iOrdenServicio" NUMERIC, "Fecha" DATE, "itercero" VARCHAR(18), "descServicio" MEMO, "irp" NUMERIC, "valor" NUMERIC, "iop" NUMERIC, PRIMARY KEY ("iordenservicio"))
;;
CREATE TABLE "MVTORDENSERVICIO_2" ("iOrdenServicio" NUMERIC, "Fecha" DATE, "itercero" VARCHAR(18), "descServicio" MEMO, "irp" NUMERIC, "valor" NUMERIC, "iop" NUMERIC, PRIMARY KEY ("iOrdenServicio"))
;;
CREATE TABLE "mvtOrdenSumiMaestro" ("iOrdenSuministro" NUMERIC, "Fecha" DATE, "itercero" VARCHAR(18), "detalle" VARCHAR(200), "qItems" INTEGER, "valorTotal" NUMERIC, "irp" NUMERIC, "Autorizo" VARCHAR(60), PRIMARY KEY ("iOrdenSuministro"))
;;
CREATE TABLE "mvtordensumimaestro" ("iOrdenSuministro" NUMERIC, "Fecha" DATE, "itercero" VARCHAR(18), "detalle" VARCHAR(200), "qItems" INTEGER, "valorTotal" NUMERIC, "irp" NUMERIC, "Autorizo" VARCHAR(60), PRIMARY KEY ("iordensuministro"))
;;
CREATE TABLE "MVTORDENSUMIMAESTRO_2" ("iOrdenSuministro" NUMERIC, "Fecha" DATE, "itercero" VARCHAR(18), "detalle" VARCHAR(200), "qItems" INTEGER, "valorTotal" NUMERIC, "irp" NUMERIC, "Autorizo" VARCHAR(60), PRIMARY KEY ("iOrdenSuministro"))
;;
CREATE TABLE "mvtOrdenSuministro" ("iOrdenSuministro" NUMERIC, "iArticulo" VARCHAR(12), "cantidad" NUMERIC, "valorUnit" NUMERIC)
;;
CREATE TABLE "mvtordensuministro" ("iOrdenSuministro" NUMERIC, "iArticulo" VARCHAR(12), "cantidad" NUMERIC, "valorUnit" NUMERIC)
;;
CREATE TABLE "MVTORDENSUMINISTRO_2" ("iOrdenSuministro" NUMERIC, "iArticulo" VARCHAR(12), "cantidad" NUMERIC, "valorUnit" NUMERIC)
;;
CREATE TABLE "mvtPptal" ("iMvtPptal" VARCHAR(10), "tipoMvtPptal" VARCHAR(3), "icuenta" VARCHAR(18), "tipoCuenta" VARCHAR(1), "ingreso" NUMERIC, "egreso" NUMERIC, "cuentaDebito" VARCHAR(18), "cuentaCredito" VARCHAR(18))
;;
CREATE TABLE "mvtpptal" ("iMvtPptal" VARCHAR(10), "tipoMvtPptal" VARCHAR(3), "icuenta" VARCHAR(18), "tipoCuenta" VARCHAR(1), "ingreso" NUMERIC, "egreso" NUMERIC, "cuentaDebito" VARCHAR(18), "cuentaCredito" VARCHAR(18))
;;
CREATE TABLE "MVTPPTAL_2" ("iMvtPptal" VARCHAR(10), "tipoMvtPptal" VARCHAR(3), "icuenta" VARCHAR(18), "tipoCuenta" VARCHAR(1), "ingreso" NUMERIC, "egreso" NUMERIC, "cuentaDebito" VARCHAR(18), "cuentaCredito" VARCHAR(18))
;;
CREATE TABLE "MvtPptalMaestro" ("iMvtPptal" VARCHAR(10), "tipoMvtPptal" VARCHAR(3), "fecha" DATE, "detalle" VARCHAR(254), "iUsuario" VARCHAR(20), "version" INTEGER)
;;
CREATE TABLE "mvtpptalmaestro" ("iMvtPptal" VARCHAR(10), "tipoMvtPptal" VARCHAR(3), "fecha" DATE, "detalle" VARCHAR(254), "iUsuario" VARCHAR(20), "version" INTEGER)
;;
CREATE TABLE "MVTPPTALMAESTRO_2" ("iMvtPptal" VARCHAR(10), "tipoMvtPptal" VARCHAR(3), "fecha" DATE, "detalle" VARCHAR(254), "iUsuario" VARCHAR(20), "version" INTEGER)
;;
CREATE TABLE "mvtRegPptal" ("irp" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "itercero" VARCHAR(18), "ICD" NUMERIC, "valor" NUMERIC, "func" NUMERIC, "inv" NUMERIC, "vigFiscal" VARCHAR(10), "objetoGasto" VARCHAR(254), "docAsociado" VARCHAR(254), PRIMARY KEY ("irp"))
;;
CREATE TABLE "mvtregpptal" ("irp" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "itercero" VARCHAR(18), "ICD" NUMERIC, "valor" NUMERIC, "func" NUMERIC, "inv" NUMERIC, "vigFiscal" VARCHAR(10), "objetoGasto" VARCHAR(254), "docAsociado" VARCHAR(254), PRIMARY KEY ("irp"))
;;
CREATE TABLE "MVTREGPPTAL_2" ("irp" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "itercero" VARCHAR(18), "ICD" NUMERIC, "valor" NUMERIC, "func" NUMERIC, "inv" NUMERIC, "vigFiscal" VARCHAR(10), "objetoGasto" VARCHAR(254), "docAsociado" VARCHAR(254), PRIMARY KEY ("irp"))
;;
CREATE TABLE "mvtversion" ("descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "version" INTEGER, PRIMARY KEY ("descdocu", "numedocu"))
;;
CREATE TABLE "mvtVersion" (descdocu VARCHAR(3), numedocu VARCHAR(15), version INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (descdocu, numedocu))
;;
CREATE TABLE "MVTVERSION_2" (descdocu VARCHAR(3), numedocu VARCHAR(15), version INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (descdocu, numedocu))
;;
CREATE TABLE "ordenSumiTrabajo" ("iOrdenSuministro" NUMERIC, "iArticulo" VARCHAR(12), "cantidad" NUMERIC, "valorUnit" NUMERIC, "subTotal" NUMERIC)
;;
CREATE TABLE "ordensumitrabajo" ("iOrdenSuministro" NUMERIC, "iArticulo" VARCHAR(12), "cantidad" NUMERIC, "valorUnit" NUMERIC, "subTotal" NUMERIC)
;;
CREATE TABLE "ORDENSUMITRABAJO_2" ("iOrdenSuministro" NUMERIC, "iArticulo" VARCHAR(12), "cantidad" NUMERIC, "valorUnit" NUMERIC, "subTotal" NUMERIC)
;;
CREATE TABLE "pac" ("icd" NUMERIC, "m1" NUMERIC, "m2" NUMERIC, "m3" NUMERIC, "m4" NUMERIC, "m5" NUMERIC, "m6" NUMERIC, "m7" NUMERIC, "m8" NUMERIC, "m9" NUMERIC, "m10" NUMERIC, "m11" NUMERIC, "m12" NUMERIC, PRIMARY KEY ("icd"))
;;
CREATE TABLE "PAC_2" ("icd" NUMERIC, "m1" NUMERIC, "m2" NUMERIC, "m3" NUMERIC, "m4" NUMERIC, "m5" NUMERIC, "m6" NUMERIC, "m7" NUMERIC, "m8" NUMERIC, "m9" NUMERIC, "m10" NUMERIC, "m11" NUMERIC, "m12" NUMERIC, PRIMARY KEY ("icd"))
;;
CREATE TABLE "permisos" ("LOGIN" VARCHAR(20), "NUSUARIO" VARCHAR(60), "PASSWORD" VARCHAR(128), "BModificar" BOOLEAN, "BGrabar" BOOLEAN, "BBorrar" BOOLEAN)
;;
CREATE TABLE "PERMISOS_2" ("LOGIN" VARCHAR(20), "NUSUARIO" VARCHAR(60), "PASSWORD" VARCHAR(128), "BModificar" BOOLEAN, "BGrabar" BOOLEAN, "BBorrar" BOOLEAN)
;;
CREATE TABLE "PL" ("numecuen" VARCHAR(18), "nombcuen" VARCHAR(60), "Cantidad" VARCHAR(1), "unidades" VARCHAR(10), "centcost" VARCHAR(1), "exigterc" VARCHAR(1), "codiveri" VARCHAR(10), "naturaleza" VARCHAR(1), "rubro" VARCHAR(18), "tipoRubro" VARCHAR(1), PRIMARY KEY ("numecuen"))
;;
CREATE TABLE "pl" ("numecuen" VARCHAR(18), "nombcuen" VARCHAR(60), "Cantidad" VARCHAR(1), "unidades" VARCHAR(10), "centcost" VARCHAR(1), "exigterc" VARCHAR(1), "codiveri" VARCHAR(10), "naturaleza" VARCHAR(1), "rubro" VARCHAR(18), "tipoRubro" VARCHAR(1), PRIMARY KEY ("numecuen"))
;;
CREATE TABLE "PL" (numecuen VARCHAR(18) PRIMARY KEY, nombcuen VARCHAR(60), saldo NUMERIC, fecha DATE, nivel INTEGER)
;;
CREATE TABLE "PL_2" ("numecuen" VARCHAR(18), "nombcuen" VARCHAR(60), "Cantidad" VARCHAR(1), "unidades" VARCHAR(10), "centcost" VARCHAR(1), "exigterc" VARCHAR(1), "codiveri" VARCHAR(10), "naturaleza" VARCHAR(1), "rubro" VARCHAR(18), "tipoRubro" VARCHAR(1), PRIMARY KEY ("numecuen"))
;;
CREATE TABLE "PL_2" (numecuen VARCHAR(18) PRIMARY KEY, nombcuen VARCHAR(60), saldo NUMERIC, fecha DATE, nivel INTEGER)
;;
CREATE TABLE "PlPpto" ("iCuenta" VARCHAR(18), "nCuenta" VARCHAR(60), "tipoCuenta" VARCHAR(1), "fuente" VARCHAR(129), PRIMARY KEY ("tipoCuenta", "iCuenta"))
;;
CREATE TABLE "plppto" ("iCuenta" VARCHAR(18), "nCuenta" VARCHAR(60), "tipoCuenta" VARCHAR(1), "fuente" VARCHAR(129), PRIMARY KEY ("tipocuenta", "icuenta"))
;;
CREATE TABLE "PLPPTO_2" ("iCuenta" VARCHAR(18), "nCuenta" VARCHAR(60), "tipoCuenta" VARCHAR(1), "fuente" VARCHAR(129), PRIMARY KEY ("tipoCuenta", "iCuenta"))
;;
CREATE TABLE "reintegros" ("cdp" NUMERIC, "rubro" VARCHAR(18), "valor" NUMERIC, "justificacion" MEMO, "fecha" DATE, "iusuario" VARCHAR(20))
;;
CREATE TABLE "REINTEGROS_2" ("cdp" NUMERIC, "rubro" VARCHAR(18), "valor" NUMERIC, "justificacion" MEMO, "fecha" DATE, "iusuario" VARCHAR(20))
;;
CREATE TABLE "retenciones" ("cuenta" VARCHAR(18), "nombre" VARCHAR(60), "base" NUMERIC, "porcentaje" NUMERIC, "tipo" VARCHAR(3), "porcentajeNoDeclara" NUMERIC, "redondeoPeso" BOOLEAN, "redondeoMiles" BOOLEAN, "fechaInicio" DATE, "fechaFinal" DATE)
;;
CREATE TABLE "RETENCIONES_2" ("cuenta" VARCHAR(18), "nombre" VARCHAR(60), "base" NUMERIC, "porcentaje" NUMERIC, "tipo" VARCHAR(3), "porcentajeNoDeclara" NUMERIC, "redondeoPeso" BOOLEAN, "redondeoMiles" BOOLEAN, "fechaInicio" DATE, "fechaFinal" DATE)
;;
CREATE TABLE "SaldosAntes" ("numecuen" VARCHAR(18), "Debito" NUMERIC, "Credito" NUMERIC)
;;
CREATE TABLE "saldosantes" ("numecuen" VARCHAR(18), "Debito" NUMERIC, "Credito" NUMERIC)
;;
CREATE TABLE "SALDOSANTES_2" ("numecuen" VARCHAR(18), "Debito" NUMERIC, "Credito" NUMERIC)
;;
CREATE TABLE "SaldosEntre" ("numecuen" VARCHAR(18), "Debito" NUMERIC, "Credito" NUMERIC)
;;
CREATE TABLE "saldosentre" ("numecuen" VARCHAR(18), "Debito" NUMERIC, "Credito" NUMERIC)
;;
CREATE TABLE "SALDOSENTRE_2" ("numecuen" VARCHAR(18), "Debito" NUMERIC, "Credito" NUMERIC)
;;
CREATE TABLE "TC" ("CedulaNIT" VARCHAR(18), "digitoVerificacion" VARCHAR(1), "tipoDocumento" VARCHAR(2), "apellido1" VARCHAR(15), "apellido2" VARCHAR(15), "nombre1" VARCHAR(15), "nombre2" VARCHAR(15), "razonSocial" VARCHAR(60), "razonComercial" VARCHAR(60), "nombre" VARCHAR(60), "direccion" VARCHAR(60), "telefono" VARCHAR(20), "ciudad" VARCHAR(5), "dpto" VARCHAR(2), "autoretiva" BOOLEAN, "autoretret" BOOLEAN, "grado" VARCHAR(10), "grupo" VARCHAR(10), PRIMARY KEY ("CedulaNIT"))
;;
CREATE TABLE "tc" ("CedulaNIT" VARCHAR(18), "digitoVerificacion" VARCHAR(1), "tipoDocumento" VARCHAR(2), "apellido1" VARCHAR(15), "apellido2" VARCHAR(15), "nombre1" VARCHAR(15), "nombre2" VARCHAR(15), "razonSocial" VARCHAR(60), "razonComercial" VARCHAR(60), "nombre" VARCHAR(60), "direccion" VARCHAR(60), "telefono" VARCHAR(20), "ciudad" VARCHAR(5), "dpto" VARCHAR(2), "autoretiva" BOOLEAN, "autoretret" BOOLEAN, "grado" VARCHAR(10), "grupo" VARCHAR(10), PRIMARY KEY ("cedulanit"))
;;
CREATE TABLE "TC_2" ("CedulaNIT" VARCHAR(18), "digitoVerificacion" VARCHAR(1), "tipoDocumento" VARCHAR(2), "apellido1" VARCHAR(15), "apellido2" VARCHAR(15), "nombre1" VARCHAR(15), "nombre2" VARCHAR(15), "razonSocial" VARCHAR(60), "razonComercial" VARCHAR(60), "nombre" VARCHAR(60), "direccion" VARCHAR(60), "telefono" VARCHAR(20), "ciudad" VARCHAR(5), "dpto" VARCHAR(2), "autoretiva" BOOLEAN, "autoretret" BOOLEAN, "grado" VARCHAR(10), "grupo" VARCHAR(10), PRIMARY KEY ("CedulaNIT"))
;;
CREATE TABLE "Temp" ("fecha" DATE, "DescDocu" VARCHAR(3), "numedocu" VARCHAR(15), "Data" VARCHAR(18), "debito" NUMERIC, "credito" NUMERIC)
;;
CREATE TABLE "temp" ("fecha" DATE, "DescDocu" VARCHAR(3), "numedocu" VARCHAR(15), "Data" VARCHAR(18), "debito" NUMERIC, "credito" NUMERIC)
;;
CREATE TABLE "temp2" ("fecha" DATE, "descdocu" VARCHAR(20), "numedocu" VARCHAR(15), "data" VARCHAR(18), "nombcuen" VARCHAR(60), "debito" NUMERIC, "credito" NUMERIC)
;;
CREATE TABLE "TEMP2_2" ("fecha" DATE, "descdocu" VARCHAR(20), "numedocu" VARCHAR(15), "data" VARCHAR(18), "nombcuen" VARCHAR(60), "debito" NUMERIC, "credito" NUMERIC)
;;
CREATE TABLE "TEMP_2" ("fecha" DATE, "DescDocu" VARCHAR(3), "numedocu" VARCHAR(15), "Data" VARCHAR(18), "debito" NUMERIC, "credito" NUMERIC)
;;
CREATE TABLE "tv_rebuild_mvt" ("numecuen" VARCHAR(18), "cedulanit" VARCHAR(18), "detalle" VARCHAR(254), "centcost" VARCHAR(10), "desccomp" VARCHAR(3), "numecomp" VARCHAR(15), "debito" NUMERIC, "credito" NUMERIC, "Cantidad" NUMERIC, "rubro" VARCHAR(18), "descdocu" VARCHAR(3), "numedocu" VARCHAR(15), "fecha" DATE)
;;
CREATE TABLE "tv_rebuild_mvtcertdisp" ("icd" NUMERIC, "FechaExped" DATE, "fechaVenc" DATE, "objetoGasto" VARCHAR(254), "valor" NUMERIC, "func" NUMERIC, "inv" NUMERIC, "vigFiscal" VARCHAR(10), "rubroPptal" VARCHAR(18), PRIMARY KEY ("icd"))
;;
CREATE TABLE "tv_rebuild_pl" (numecuen VARCHAR(18) PRIMARY KEY, nombcuen VARCHAR(60), saldo NUMERIC, fecha DATE, nivel INTEGER)
;;
CREATE TABLE "versionpausa" ("pausa" INTEGER)
;;
CREATE TABLE "versionPausa" (pausa INTEGER)
;;
CREATE TABLE "VERSIONPAUSA_2" (pausa INTEGER)
;;
CREATE TABLE _qsq123 (x INTEGER)
;;
CREATE TABLE Config (clave VARCHAR(10))
;;
CREATE TABLE contador (id INTEGER PRIMARY KEY AUTOINCREMENT, x)
;;
CREATE TABLE DG (codigo VARCHAR(3), nombre VARCHAR(20))
;;
CREATE TABLE Excluida (x INTEGER)
;;
CREATE TABLE IF NOT EXISTS "docVersion" (clase VARCHAR(3) NOT NULL, clave VARCHAR(40) NOT NULL, version INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (clase, clave))
;;
CREATE TABLE IF NOT EXISTS "mvtVersion" (descdocu VARCHAR(3), numedocu VARCHAR(15), version INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (descdocu, numedocu))
;;
CREATE TABLE IF NOT EXISTS "versionPausa" (pausa INTEGER)
;;
CREATE TABLE IF NOT EXISTS tv_pending_save (token TEXT, folder TEXT, redo BLOB)
;;
CREATE TABLE IF NOT EXISTS tv_saved (token TEXT PRIMARY KEY)
;;
CREATE TABLE Num (codigo INTEGER, nombre VARCHAR(4))
;;
CREATE TABLE PL (numecuen VARCHAR(18) PRIMARY KEY, nombcuen VARCHAR(60), saldo NUMERIC, fecha DATE, nivel INTEGER)
;;
CREATE TABLE saldoRubros (tipoCuenta char(1),icuenta char(12), ncuenta char(124),fuente char(129), disponible float)
;;
CREATE TABLE tv_moved (kind TEXT NOT NULL, location TEXT NOT NULL, date TEXT NOT NULL)
;;
CREATE TRIGGER "docVersion_asientosprog_alta" AFTER INSERT ON "asientosprog" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'AP', (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END), 1 WHERE (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_asientosprog_baja" AFTER DELETE ON "asientosprog" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'AP', (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END), 1 WHERE (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_asientosprog_cambio" AFTER UPDATE ON "asientosprog" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'AP', (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END), 1 WHERE (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'AP', (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END), 1 WHERE (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END) IS NOT NULL AND (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END) IS NOT (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_asientosProgCfg_alta" AFTER INSERT ON "asientosProgCfg" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'AP', (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END), 1 WHERE (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_asientosProgCfg_baja" AFTER DELETE ON "asientosProgCfg" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'AP', (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END), 1 WHERE (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_asientosProgCfg_cambio" AFTER UPDATE ON "asientosProgCfg" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'AP', (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END), 1 WHERE (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'AP', (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END), 1 WHERE (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END) IS NOT NULL AND (CASE WHEN new.iAstoProg = CAST(new.iAstoProg AS INTEGER) THEN CAST(CAST(new.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(new.iAstoProg AS TEXT) END) IS NOT (CASE WHEN old.iAstoProg = CAST(old.iAstoProg AS INTEGER) THEN CAST(CAST(old.iAstoProg AS INTEGER) AS TEXT) ELSE CAST(old.iAstoProg AS TEXT) END) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_certDispRubros_alta" AFTER INSERT ON "certDispRubros" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'CD', (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END), 1 WHERE (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_certDispRubros_baja" AFTER DELETE ON "certDispRubros" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'CD', (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END), 1 WHERE (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_certDispRubros_cambio" AFTER UPDATE ON "certDispRubros" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'CD', (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END), 1 WHERE (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'CD', (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END), 1 WHERE (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END) IS NOT NULL AND (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END) IS NOT (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtCertDisp_alta" AFTER INSERT ON "mvtCertDisp" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'CD', (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END), 1 WHERE (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtCertDisp_baja" AFTER DELETE ON "mvtCertDisp" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'CD', (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END), 1 WHERE (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtCertDisp_cambio" AFTER UPDATE ON "mvtCertDisp" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'CD', (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END), 1 WHERE (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'CD', (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END), 1 WHERE (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END) IS NOT NULL AND (CASE WHEN new.icd = CAST(new.icd AS INTEGER) THEN CAST(CAST(new.icd AS INTEGER) AS TEXT) ELSE CAST(new.icd AS TEXT) END) IS NOT (CASE WHEN old.icd = CAST(old.icd AS INTEGER) THEN CAST(CAST(old.icd AS INTEGER) AS TEXT) ELSE CAST(old.icd AS TEXT) END) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenPago_alta" AFTER INSERT ON "mvtOrdenPago" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'OP', (CASE WHEN new.iop = CAST(new.iop AS INTEGER) THEN CAST(CAST(new.iop AS INTEGER) AS TEXT) ELSE CAST(new.iop AS TEXT) END), 1 WHERE (CASE WHEN new.iop = CAST(new.iop AS INTEGER) THEN CAST(CAST(new.iop AS INTEGER) AS TEXT) ELSE CAST(new.iop AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenPago_baja" AFTER DELETE ON "mvtOrdenPago" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'OP', (CASE WHEN old.iop = CAST(old.iop AS INTEGER) THEN CAST(CAST(old.iop AS INTEGER) AS TEXT) ELSE CAST(old.iop AS TEXT) END), 1 WHERE (CASE WHEN old.iop = CAST(old.iop AS INTEGER) THEN CAST(CAST(old.iop AS INTEGER) AS TEXT) ELSE CAST(old.iop AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenPago_cambio" AFTER UPDATE ON "mvtOrdenPago" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'OP', (CASE WHEN old.iop = CAST(old.iop AS INTEGER) THEN CAST(CAST(old.iop AS INTEGER) AS TEXT) ELSE CAST(old.iop AS TEXT) END), 1 WHERE (CASE WHEN old.iop = CAST(old.iop AS INTEGER) THEN CAST(CAST(old.iop AS INTEGER) AS TEXT) ELSE CAST(old.iop AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'OP', (CASE WHEN new.iop = CAST(new.iop AS INTEGER) THEN CAST(CAST(new.iop AS INTEGER) AS TEXT) ELSE CAST(new.iop AS TEXT) END), 1 WHERE (CASE WHEN new.iop = CAST(new.iop AS INTEGER) THEN CAST(CAST(new.iop AS INTEGER) AS TEXT) ELSE CAST(new.iop AS TEXT) END) IS NOT NULL AND (CASE WHEN new.iop = CAST(new.iop AS INTEGER) THEN CAST(CAST(new.iop AS INTEGER) AS TEXT) ELSE CAST(new.iop AS TEXT) END) IS NOT (CASE WHEN old.iop = CAST(old.iop AS INTEGER) THEN CAST(CAST(old.iop AS INTEGER) AS TEXT) ELSE CAST(old.iop AS TEXT) END) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenServicio_alta" AFTER INSERT ON "mvtOrdenServicio" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'OS', (CASE WHEN new.iOrdenServicio = CAST(new.iOrdenServicio AS INTEGER) THEN CAST(CAST(new.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenServicio AS TEXT) END), 1 WHERE (CASE WHEN new.iOrdenServicio = CAST(new.iOrdenServicio AS INTEGER) THEN CAST(CAST(new.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenServicio AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenServicio_baja" AFTER DELETE ON "mvtOrdenServicio" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'OS', (CASE WHEN old.iOrdenServicio = CAST(old.iOrdenServicio AS INTEGER) THEN CAST(CAST(old.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenServicio AS TEXT) END), 1 WHERE (CASE WHEN old.iOrdenServicio = CAST(old.iOrdenServicio AS INTEGER) THEN CAST(CAST(old.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenServicio AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenServicio_cambio" AFTER UPDATE OF iOrdenServicio, Fecha, itercero, descServicio, irp, valor ON "mvtOrdenServicio" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'OS', (CASE WHEN old.iOrdenServicio = CAST(old.iOrdenServicio AS INTEGER) THEN CAST(CAST(old.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenServicio AS TEXT) END), 1 WHERE (CASE WHEN old.iOrdenServicio = CAST(old.iOrdenServicio AS INTEGER) THEN CAST(CAST(old.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenServicio AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'OS', (CASE WHEN new.iOrdenServicio = CAST(new.iOrdenServicio AS INTEGER) THEN CAST(CAST(new.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenServicio AS TEXT) END), 1 WHERE (CASE WHEN new.iOrdenServicio = CAST(new.iOrdenServicio AS INTEGER) THEN CAST(CAST(new.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenServicio AS TEXT) END) IS NOT NULL AND (CASE WHEN new.iOrdenServicio = CAST(new.iOrdenServicio AS INTEGER) THEN CAST(CAST(new.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenServicio AS TEXT) END) IS NOT (CASE WHEN old.iOrdenServicio = CAST(old.iOrdenServicio AS INTEGER) THEN CAST(CAST(old.iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenServicio AS TEXT) END) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenSumiMaestro_alta" AFTER INSERT ON "mvtOrdenSumiMaestro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'SU', (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END), 1 WHERE (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenSumiMaestro_baja" AFTER DELETE ON "mvtOrdenSumiMaestro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'SU', (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END), 1 WHERE (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenSumiMaestro_cambio" AFTER UPDATE OF iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, irp ON "mvtOrdenSumiMaestro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'SU', (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END), 1 WHERE (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'SU', (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END), 1 WHERE (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END) IS NOT NULL AND (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END) IS NOT (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenSuministro_alta" AFTER INSERT ON "mvtOrdenSuministro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'SU', (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END), 1 WHERE (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenSuministro_baja" AFTER DELETE ON "mvtOrdenSuministro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'SU', (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END), 1 WHERE (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtOrdenSuministro_cambio" AFTER UPDATE ON "mvtOrdenSuministro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'SU', (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END), 1 WHERE (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'SU', (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END), 1 WHERE (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END) IS NOT NULL AND (CASE WHEN new.iOrdenSuministro = CAST(new.iOrdenSuministro AS INTEGER) THEN CAST(CAST(new.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(new.iOrdenSuministro AS TEXT) END) IS NOT (CASE WHEN old.iOrdenSuministro = CAST(old.iOrdenSuministro AS INTEGER) THEN CAST(CAST(old.iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST(old.iOrdenSuministro AS TEXT) END) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtPptal_alta" AFTER INSERT ON "mvtPptal" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'MP', new.iMvtPptal || '|' || new.tipoMvtPptal, 1 WHERE new.iMvtPptal || '|' || new.tipoMvtPptal IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtPptal_baja" AFTER DELETE ON "mvtPptal" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'MP', old.iMvtPptal || '|' || old.tipoMvtPptal, 1 WHERE old.iMvtPptal || '|' || old.tipoMvtPptal IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtPptal_cambio" AFTER UPDATE ON "mvtPptal" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'MP', old.iMvtPptal || '|' || old.tipoMvtPptal, 1 WHERE old.iMvtPptal || '|' || old.tipoMvtPptal IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'MP', new.iMvtPptal || '|' || new.tipoMvtPptal, 1 WHERE new.iMvtPptal || '|' || new.tipoMvtPptal IS NOT NULL AND new.iMvtPptal || '|' || new.tipoMvtPptal IS NOT old.iMvtPptal || '|' || old.tipoMvtPptal ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_MvtPptalMaestro_alta" AFTER INSERT ON "MvtPptalMaestro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'MP', new.iMvtPptal || '|' || new.tipoMvtPptal, 1 WHERE new.iMvtPptal || '|' || new.tipoMvtPptal IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_MvtPptalMaestro_baja" AFTER DELETE ON "MvtPptalMaestro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'MP', old.iMvtPptal || '|' || old.tipoMvtPptal, 1 WHERE old.iMvtPptal || '|' || old.tipoMvtPptal IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_MvtPptalMaestro_cambio" AFTER UPDATE ON "MvtPptalMaestro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'MP', old.iMvtPptal || '|' || old.tipoMvtPptal, 1 WHERE old.iMvtPptal || '|' || old.tipoMvtPptal IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'MP', new.iMvtPptal || '|' || new.tipoMvtPptal, 1 WHERE new.iMvtPptal || '|' || new.tipoMvtPptal IS NOT NULL AND new.iMvtPptal || '|' || new.tipoMvtPptal IS NOT old.iMvtPptal || '|' || old.tipoMvtPptal ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtRegPptal_alta" AFTER INSERT ON "mvtRegPptal" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'RP', (CASE WHEN new.irp = CAST(new.irp AS INTEGER) THEN CAST(CAST(new.irp AS INTEGER) AS TEXT) ELSE CAST(new.irp AS TEXT) END), 1 WHERE (CASE WHEN new.irp = CAST(new.irp AS INTEGER) THEN CAST(CAST(new.irp AS INTEGER) AS TEXT) ELSE CAST(new.irp AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtRegPptal_baja" AFTER DELETE ON "mvtRegPptal" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'RP', (CASE WHEN old.irp = CAST(old.irp AS INTEGER) THEN CAST(CAST(old.irp AS INTEGER) AS TEXT) ELSE CAST(old.irp AS TEXT) END), 1 WHERE (CASE WHEN old.irp = CAST(old.irp AS INTEGER) THEN CAST(CAST(old.irp AS INTEGER) AS TEXT) ELSE CAST(old.irp AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_mvtRegPptal_cambio" AFTER UPDATE ON "mvtRegPptal" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'RP', (CASE WHEN old.irp = CAST(old.irp AS INTEGER) THEN CAST(CAST(old.irp AS INTEGER) AS TEXT) ELSE CAST(old.irp AS TEXT) END), 1 WHERE (CASE WHEN old.irp = CAST(old.irp AS INTEGER) THEN CAST(CAST(old.irp AS INTEGER) AS TEXT) ELSE CAST(old.irp AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'RP', (CASE WHEN new.irp = CAST(new.irp AS INTEGER) THEN CAST(CAST(new.irp AS INTEGER) AS TEXT) ELSE CAST(new.irp AS TEXT) END), 1 WHERE (CASE WHEN new.irp = CAST(new.irp AS INTEGER) THEN CAST(CAST(new.irp AS INTEGER) AS TEXT) ELSE CAST(new.irp AS TEXT) END) IS NOT NULL AND (CASE WHEN new.irp = CAST(new.irp AS INTEGER) THEN CAST(CAST(new.irp AS INTEGER) AS TEXT) ELSE CAST(new.irp AS TEXT) END) IS NOT (CASE WHEN old.irp = CAST(old.irp AS INTEGER) THEN CAST(CAST(old.irp AS INTEGER) AS TEXT) ELSE CAST(old.irp AS TEXT) END) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_PL_alta" AFTER INSERT ON "PL" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'PL', new.numecuen, 1 WHERE new.numecuen IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_PL_baja" AFTER DELETE ON "PL" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'PL', old.numecuen, 1 WHERE old.numecuen IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_PL_cambio" AFTER UPDATE ON "PL" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'PL', old.numecuen, 1 WHERE old.numecuen IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'PL', new.numecuen, 1 WHERE new.numecuen IS NOT NULL AND new.numecuen IS NOT old.numecuen ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_reintegros_alta" AFTER INSERT ON "reintegros" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'RI', CAST(new.rowid AS TEXT), 1 WHERE CAST(new.rowid AS TEXT) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_reintegros_baja" AFTER DELETE ON "reintegros" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'RI', CAST(old.rowid AS TEXT), 1 WHERE CAST(old.rowid AS TEXT) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "docVersion_reintegros_cambio" AFTER UPDATE OF cdp, rubro, valor, justificacion, fecha ON "reintegros" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "docVersion" (clase, clave, version) SELECT 'RI', CAST(old.rowid AS TEXT), 1 WHERE CAST(old.rowid AS TEXT) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; INSERT INTO "docVersion" (clase, clave, version) SELECT 'RI', CAST(new.rowid AS TEXT), 1 WHERE CAST(new.rowid AS TEXT) IS NOT NULL AND CAST(new.rowid AS TEXT) IS NOT CAST(old.rowid AS TEXT) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "mvtVersion_MVT_alta" AFTER INSERT ON "MVT" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT new.descdocu, new.numedocu, 1 WHERE new.descdocu IS NOT NULL AND new.numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "mvtVersion_MVT_baja" AFTER DELETE ON "MVT" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT old.descdocu, old.numedocu, 1 WHERE old.descdocu IS NOT NULL AND old.numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "mvtVersion_MVT_cambio" AFTER UPDATE OF numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, credito, Cantidad, rubro, descdocu, numedocu, fecha ON "MVT" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT old.descdocu, old.numedocu, 1 WHERE old.descdocu IS NOT NULL AND old.numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1; INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT new.descdocu, new.numedocu, 1 WHERE new.descdocu IS NOT NULL AND new.numedocu IS NOT NULL AND (new.descdocu IS NOT old.descdocu OR new.numedocu IS NOT old.numedocu) ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "mvtVersion_mvtMaestro_alta" AFTER INSERT ON "mvtMaestro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT new.descdocu, new.numedocu, 1 WHERE new.descdocu IS NOT NULL AND new.numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "mvtVersion_mvtMaestro_baja" AFTER DELETE ON "mvtMaestro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT old.descdocu, old.numedocu, 1 WHERE old.descdocu IS NOT NULL AND old.numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "mvtVersion_mvtMaestro_cambio" AFTER UPDATE OF descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5, qitems, descuadre, iusuario, tipoAsiento, detalle ON "mvtMaestro" WHEN NOT EXISTS (SELECT 1 FROM "versionPausa") BEGIN INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT old.descdocu, old.numedocu, 1 WHERE old.descdocu IS NOT NULL AND old.numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1; INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT new.descdocu, new.numedocu, 1 WHERE new.descdocu IS NOT NULL AND new.numedocu IS NOT NULL AND (new.descdocu IS NOT old.descdocu OR new.numedocu IS NOT old.numedocu) ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "tablaVersion_PL_alta" AFTER INSERT ON "PL" BEGIN INSERT INTO "docVersion" (clase, clave, version) VALUES ('TB', 'PL', 1) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "tablaVersion_PL_baja" AFTER DELETE ON "PL" BEGIN INSERT INTO "docVersion" (clase, clave, version) VALUES ('TB', 'PL', 1) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "tablaVersion_PL_cambio" AFTER UPDATE ON "PL" BEGIN INSERT INTO "docVersion" (clase, clave, version) VALUES ('TB', 'PL', 1) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "tablaVersion_TC_alta" AFTER INSERT ON "TC" BEGIN INSERT INTO "docVersion" (clase, clave, version) VALUES ('TB', 'TC', 1) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "tablaVersion_TC_baja" AFTER DELETE ON "TC" BEGIN INSERT INTO "docVersion" (clase, clave, version) VALUES ('TB', 'TC', 1) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER "tablaVersion_TC_cambio" AFTER UPDATE ON "TC" BEGIN INSERT INTO "docVersion" (clase, clave, version) VALUES ('TB', 'TC', 1) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1; END
;;
CREATE TRIGGER falla BEFORE INSERT ON certDispRubros WHEN NEW.rubroPptal='2.1.1.01' BEGIN SELECT RAISE(ABORT, 'rubro rechazado'); END
;;
CREATE TRIGGER falla BEFORE INSERT ON mvtMaestro BEGIN SELECT RAISE(ABORT, 'disco lleno'); END
;;
CREATE TRIGGER falla BEFORE INSERT ON mvtMaestro WHEN NEW.descdocu='CCA' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END
;;
CREATE TRIGGER falla BEFORE INSERT ON mvtMaestro WHEN NEW.numedocu='B' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END
;;
CREATE TRIGGER falla BEFORE INSERT ON MvtPptalMaestro BEGIN SELECT RAISE(ABORT, 'disco lleno'); END
;;
CREATE TRIGGER falla BEFORE UPDATE ON mvtMaestro BEGIN SELECT RAISE(ABORT, 'disco lleno'); END
;;
CREATE TRIGGER falla BEFORE UPDATE ON reintegros BEGIN SELECT RAISE(ABORT, 'disco lleno'); END
;;
CREATE TRIGGER falla BEFORE UPDATE ON retenciones WHEN new.porcentaje = 5 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END
;;
CREATE TRIGGER sin_cambios BEFORE UPDATE ON ConfigContab BEGIN SELECT RAISE(ABORT, 'disco lleno'); END
;;
CREATE UNIQUE INDEX IF NOT EXISTS "MVT_Unica" ON "MVT" (descdocu, numedocu)
;;
CREATE UNIQUE INDEX IF NOT EXISTS "MVT_Unica" ON "MVT_2" (descdocu, numedocu)
;;
CREATE UNIQUE INDEX IF NOT EXISTS "tv_rebuild_mvt_MVT_Unica" ON "tv_rebuild_mvt" (descdocu, numedocu)
;;
DELETE FROM "baltempestados"
;;
DELETE FROM "PL"
;;
DELETE FROM "SaldosAntes"
;;
DELETE FROM "SaldosEntre"
;;
DELETE FROM "Temp"
;;
DELETE FROM "versionPausa"
;;
delete from asientosProg
;;
DELETE FROM asientosProg WHERE iAstoProg=7
;;
DELETE FROM asientosprog WHERE iAstoProg=?1
;;
DELETE FROM asientosprog WHERE numecuen IS NULL
;;
DELETE FROM asientosProgCfg
;;
DELETE FROM asientosProgCfg WHERE descdocu IS NULL
;;
DELETE FROM asientosProgCfg WHERE iAstoProg=7
;;
DELETE FROM asientosProgCfg WHERE iAstoProg=?1
;;
DELETE FROM baltempestados
;;
DELETE FROM certDispRubros
;;
DELETE FROM certDispRubros WHERE icd=1
;;
delete from certDispRubros where icd=?
;;
DELETE FROM contador WHERE id=3
;;
DELETE FROM CP
;;
DELETE FROM DG
;;
DELETE FROM mvt
;;
DELETE FROM mvt WHERE descdocu = 'CCA'
;;
DELETE FROM MVT WHERE descdocu='CE' AND numedocu='100'
;;
DELETE FROM mvt WHERE descdocu=?1 AND numedocu=?2
;;
DELETE FROM MVT WHERE numecuen='97_501'
;;
DELETE FROM MVT WHERE numedocu='1'
;;
DELETE FROM mvtCertDisp
;;
DELETE FROM mvtCertDisp WHERE icd=1
;;
delete from mvtCertDisp where icd=?
;;
DELETE FROM mvtMaestro
;;
DELETE FROM mvtmaestro WHERE descdocu = 'CCA'
;;
DELETE FROM mvtMaestro WHERE descdocu='CE' AND numedocu='100'
;;
DELETE FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2
;;
DELETE FROM mvtMaestro WHERE numedocu='4'
;;
DELETE FROM mvtOrdenPago
;;
DELETE FROM mvtOrdenPago WHERE iop=7
;;
DELETE FROM mvtOrdenPago WHERE iop=?1
;;
DELETE FROM mvtOrdenServicio
;;
delete from mvtOrdenServicio where iOrdenServicio=?
;;
DELETE FROM mvtOrdenSumiMaestro
;;
delete from mvtOrdenSumiMaestro where iOrdenSuministro=?
;;
DELETE FROM mvtOrdenSuministro
;;
delete from mvtOrdenSuministro where iOrdenSuministro=?
;;
DELETE FROM mvtPptal WHERE iMvtPptal<>'1'
;;
DELETE FROM mvtPptal WHERE iMvtPptal='1' AND icuenta='2.3.2'
;;
DELETE FROM mvtPptal WHERE iMvtPptal='AD7'
;;
delete from mvtPptal where iMvtPptal=? and tipoMvtPptal=?
;;
DELETE FROM MvtPptalMaestro WHERE iMvtPptal='AD7'
;;
delete from MvtPptalMaestro where iMvtPptal=? and tipoMvtPptal=?
;;
DELETE FROM mvtRegPptal
;;
DELETE FROM mvtRegPptal WHERE irp=3
;;
delete from mvtRegPptal where irp=?
;;
DELETE FROM mvtRegPptal WHERE irp=?1
;;
DELETE FROM pac
;;
delete from pac where icd=?
;;
DELETE FROM permisos WHERE LOGIN='ana'
;;
DELETE FROM PL
;;
DELETE FROM PL WHERE numecuen IN ('236540', '519595')
;;
DELETE FROM PL WHERE numecuen='3'
;;
DELETE FROM PL WHERE numecuen=?1
;;
DELETE FROM PlPpto
;;
DELETE FROM plPpto WHERE icuenta='9.3.12'
;;
DELETE FROM reintegros
;;
DELETE FROM reintegros WHERE rowid=?1
;;
DELETE FROM reintegros WHERE rubro='2.3.3'
;;
DELETE FROM TC WHERE (CedulaNIT = ?1 OR (?1 = '' AND CedulaNIT IS NULL))
;;
DELETE FROM TC WHERE CedulaNIT IS NOT NULL
;;
DELETE FROM TC WHERE CedulaNIT='800'
;;
DELETE FROM tv_pending_save WHERE token=?1
;;
DELETE FROM tv_saved WHERE token=?1
;;
DROP INDEX "IdxNombre"
;;
DROP INDEX IdxNombre
;;
DROP INDEX IF EXISTS "tv_rebuild_mvt_MVT_Unica"
;;
drop index MVT_Cuenta
;;
DROP TABLE "MVT"
;;
DROP TABLE "mvtCertDisp"
;;
DROP TABLE "PL"
;;
DROP TABLE IF EXISTS "_qsq123"
;;
DROP TABLE IF EXISTS "Config"
;;
DROP TABLE IF EXISTS "copiaMvt"
;;
DROP TABLE IF EXISTS "Excluida"
;;
DROP TABLE IF EXISTS "MVT__nueva"
;;
DROP TABLE IF EXISTS "tv_rebuild_mvt"
;;
DROP TABLE IF EXISTS "tv_rebuild_mvtcertdisp"
;;
DROP TABLE IF EXISTS "tv_rebuild_pl"
;;
DROP TABLE IF EXISTS tv_repair_note
;;
DROP TABLE reintegros
;;
drop table retenciones
;;
DROP TABLE saldoRubros
;;
DROP TRIGGER falla
;;
DROP TRIGGER IF EXISTS "docVersion_asientosprog_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_asientosprog_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_asientosprog_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_asientosProgCfg_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_asientosProgCfg_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_asientosProgCfg_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_certDispRubros_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_certDispRubros_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_certDispRubros_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtCertDisp_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtCertDisp_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtCertDisp_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenPago_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenPago_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenPago_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenServicio_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenServicio_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenServicio_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenSumiMaestro_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenSumiMaestro_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenSumiMaestro_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenSuministro_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenSuministro_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtOrdenSuministro_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtPptal_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtPptal_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtPptal_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_MvtPptalMaestro_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_MvtPptalMaestro_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_MvtPptalMaestro_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtRegPptal_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtRegPptal_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_mvtRegPptal_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_PL_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_PL_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_PL_cambio"
;;
DROP TRIGGER IF EXISTS "docVersion_reintegros_alta"
;;
DROP TRIGGER IF EXISTS "docVersion_reintegros_baja"
;;
DROP TRIGGER IF EXISTS "docVersion_reintegros_cambio"
;;
DROP TRIGGER IF EXISTS "mvtVersion_MVT_alta"
;;
DROP TRIGGER IF EXISTS "mvtVersion_MVT_baja"
;;
DROP TRIGGER IF EXISTS "mvtVersion_MVT_cambio"
;;
DROP TRIGGER IF EXISTS "mvtVersion_mvtMaestro_alta"
;;
DROP TRIGGER IF EXISTS "mvtVersion_mvtMaestro_baja"
;;
DROP TRIGGER IF EXISTS "mvtVersion_mvtMaestro_cambio"
;;
INSERT INTO "ARTICULOS_2" (rowid, "iArticulo", "nArticulo") VALUES (?,?,?)
;;
INSERT INTO "ASIENTOPPTAL_2" (rowid, "icuenta", "tipoCuenta", "ingreso", "egreso", "cuentaDebito", "cuentaCredito", "check") VALUES (?,?,?,?,?,?,?,?)
;;
INSERT INTO "ASIENTOS_2" (rowid, "NUMECUEN", "CEDULANIT", "DETALLE", "CENTCOST", "DESCCOMP", "NUMECOMP", "DEBITO", "CREDITO", "Cantidad", "rubro", "DESCDOCU", "NUMEDOCU", "Check", "CheckTercero") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "ASIENTOSPROG_2" (rowid, "iAstoProg", "numeCuen", "naturaleza", "rubro") VALUES (?,?,?,?,?)
;;
INSERT INTO "ASIENTOSPROGCFG_2" (rowid, "iAstoProg", "nAstoProg", "descDocu", "requiereTercero", "Detalle") VALUES (?,?,?,?,?,?)
;;
INSERT INTO "BALTEMPESTADOS_2" (rowid, "Numecuen", "NombCuen", "SaldoDebito", "SaldoCredito", "Pasasaldo", "Debito", "Credito", "NuevoDebito", "NuevoCredito", "NuevoSaldo") VALUES (?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "CC_2" (rowid, "CodiCent", "NombCent") VALUES (?,?,?)
;;
INSERT INTO "CERTDISPRUBROS_2" (rowid, "icd", "rubroPptal", "valor") VALUES (?,?,?,?)
;;
INSERT INTO "cfgOV" ("usoPropio") VALUES (?)
;;
INSERT INTO "Config" ("ReteFuente", "ReteIva") VALUES (?, ?)
;;
INSERT INTO "ConfigContab" ("NContabilidad", "IEmpresa", "NIT", "Utilidad", "Perdida", "encabezado1") VALUES (?, ?, ?, ?, ?, ?)
;;
INSERT INTO "CONFIGCONTAB_2" (rowid, "NContabilidad", "IEmpresa", "NIT", "acuerdo", "rector", "auxiliar", "tallivar", "Utilidad", "Perdida", "NCargo1", "NCargo2", "NCargo3", "ICargo1", "ICargo2", "ICargo3", "encabezado1", "encabezado2", "encabezado3") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "contabs" ("NContabilidad", "rutaContabilidad", "anio", "Activa") VALUES (?, ?, ?, ?)
;;
INSERT INTO "copiaMvt" (rowid, "numecuen", "cedulanit", "detalle", "centcost", "desccomp", "numecomp", "debito", "credito", "Cantidad", "rubro", "descdocu", "numedocu", "fecha") SELECT rowid, "numecuen", "cedulanit", "detalle", "centcost", "desccomp", "numecomp", "debito", "credito", "Cantidad", "rubro", "descdocu", "numedocu", "fecha" FROM "MVT"
;;
INSERT INTO "copiaPlPpto" (rowid, "iCuenta", "nCuenta", "tipoCuenta", "fuente") SELECT rowid, "iCuenta", "nCuenta", "tipoCuenta", "fuente" FROM "PlPpto"
;;
INSERT INTO "CP" ("CodiComp", "NombComp") VALUES (?, ?)
;;
INSERT INTO "CP_2" (rowid, "CodiComp", "NombComp") VALUES (?,?,?)
;;
INSERT INTO "DG" ("CodiDocu", "NombDocu", "ExigeMvtPptal", "esIngreso") VALUES (?, ?, ?, ?)
;;
INSERT INTO "DG_2" (rowid, "CodiDocu", "NombDocu", "ExigeMvtPptal", "esIngreso") VALUES (?,?,?,?,?)
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'AP', (CASE WHEN "asientosprog".iAstoProg = CAST("asientosprog".iAstoProg AS INTEGER) THEN CAST(CAST("asientosprog".iAstoProg AS INTEGER) AS TEXT) ELSE CAST("asientosprog".iAstoProg AS TEXT) END), 1 FROM "asientosprog" WHERE (CASE WHEN "asientosprog".iAstoProg = CAST("asientosprog".iAstoProg AS INTEGER) THEN CAST(CAST("asientosprog".iAstoProg AS INTEGER) AS TEXT) ELSE CAST("asientosprog".iAstoProg AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'AP', (CASE WHEN "asientosProgCfg".iAstoProg = CAST("asientosProgCfg".iAstoProg AS INTEGER) THEN CAST(CAST("asientosProgCfg".iAstoProg AS INTEGER) AS TEXT) ELSE CAST("asientosProgCfg".iAstoProg AS TEXT) END), 1 FROM "asientosProgCfg" WHERE (CASE WHEN "asientosProgCfg".iAstoProg = CAST("asientosProgCfg".iAstoProg AS INTEGER) THEN CAST(CAST("asientosProgCfg".iAstoProg AS INTEGER) AS TEXT) ELSE CAST("asientosProgCfg".iAstoProg AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'CD', (CASE WHEN "certDispRubros".icd = CAST("certDispRubros".icd AS INTEGER) THEN CAST(CAST("certDispRubros".icd AS INTEGER) AS TEXT) ELSE CAST("certDispRubros".icd AS TEXT) END), 1 FROM "certDispRubros" WHERE (CASE WHEN "certDispRubros".icd = CAST("certDispRubros".icd AS INTEGER) THEN CAST(CAST("certDispRubros".icd AS INTEGER) AS TEXT) ELSE CAST("certDispRubros".icd AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'CD', (CASE WHEN "mvtCertDisp".icd = CAST("mvtCertDisp".icd AS INTEGER) THEN CAST(CAST("mvtCertDisp".icd AS INTEGER) AS TEXT) ELSE CAST("mvtCertDisp".icd AS TEXT) END), 1 FROM "mvtCertDisp" WHERE (CASE WHEN "mvtCertDisp".icd = CAST("mvtCertDisp".icd AS INTEGER) THEN CAST(CAST("mvtCertDisp".icd AS INTEGER) AS TEXT) ELSE CAST("mvtCertDisp".icd AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'MP', "mvtPptal".iMvtPptal || '|' || "mvtPptal".tipoMvtPptal, 1 FROM "mvtPptal" WHERE "mvtPptal".iMvtPptal || '|' || "mvtPptal".tipoMvtPptal IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'MP', "MvtPptalMaestro".iMvtPptal || '|' || "MvtPptalMaestro".tipoMvtPptal, 1 FROM "MvtPptalMaestro" WHERE "MvtPptalMaestro".iMvtPptal || '|' || "MvtPptalMaestro".tipoMvtPptal IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'OP', (CASE WHEN "mvtOrdenPago".iop = CAST("mvtOrdenPago".iop AS INTEGER) THEN CAST(CAST("mvtOrdenPago".iop AS INTEGER) AS TEXT) ELSE CAST("mvtOrdenPago".iop AS TEXT) END), 1 FROM "mvtOrdenPago" WHERE (CASE WHEN "mvtOrdenPago".iop = CAST("mvtOrdenPago".iop AS INTEGER) THEN CAST(CAST("mvtOrdenPago".iop AS INTEGER) AS TEXT) ELSE CAST("mvtOrdenPago".iop AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'OS', (CASE WHEN "mvtOrdenServicio".iOrdenServicio = CAST("mvtOrdenServicio".iOrdenServicio AS INTEGER) THEN CAST(CAST("mvtOrdenServicio".iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST("mvtOrdenServicio".iOrdenServicio AS TEXT) END), 1 FROM "mvtOrdenServicio" WHERE (CASE WHEN "mvtOrdenServicio".iOrdenServicio = CAST("mvtOrdenServicio".iOrdenServicio AS INTEGER) THEN CAST(CAST("mvtOrdenServicio".iOrdenServicio AS INTEGER) AS TEXT) ELSE CAST("mvtOrdenServicio".iOrdenServicio AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'PL', "PL".numecuen, 1 FROM "PL" WHERE "PL".numecuen IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'RI', CAST("reintegros".rowid AS TEXT), 1 FROM "reintegros" WHERE CAST("reintegros".rowid AS TEXT) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'RP', (CASE WHEN "mvtRegPptal".irp = CAST("mvtRegPptal".irp AS INTEGER) THEN CAST(CAST("mvtRegPptal".irp AS INTEGER) AS TEXT) ELSE CAST("mvtRegPptal".irp AS TEXT) END), 1 FROM "mvtRegPptal" WHERE (CASE WHEN "mvtRegPptal".irp = CAST("mvtRegPptal".irp AS INTEGER) THEN CAST(CAST("mvtRegPptal".irp AS INTEGER) AS TEXT) ELSE CAST("mvtRegPptal".irp AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'SU', (CASE WHEN "mvtOrdenSumiMaestro".iOrdenSuministro = CAST("mvtOrdenSumiMaestro".iOrdenSuministro AS INTEGER) THEN CAST(CAST("mvtOrdenSumiMaestro".iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST("mvtOrdenSumiMaestro".iOrdenSuministro AS TEXT) END), 1 FROM "mvtOrdenSumiMaestro" WHERE (CASE WHEN "mvtOrdenSumiMaestro".iOrdenSuministro = CAST("mvtOrdenSumiMaestro".iOrdenSuministro AS INTEGER) THEN CAST(CAST("mvtOrdenSumiMaestro".iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST("mvtOrdenSumiMaestro".iOrdenSuministro AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) SELECT DISTINCT 'SU', (CASE WHEN "mvtOrdenSuministro".iOrdenSuministro = CAST("mvtOrdenSuministro".iOrdenSuministro AS INTEGER) THEN CAST(CAST("mvtOrdenSuministro".iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST("mvtOrdenSuministro".iOrdenSuministro AS TEXT) END), 1 FROM "mvtOrdenSuministro" WHERE (CASE WHEN "mvtOrdenSuministro".iOrdenSuministro = CAST("mvtOrdenSuministro".iOrdenSuministro AS INTEGER) THEN CAST(CAST("mvtOrdenSuministro".iOrdenSuministro AS INTEGER) AS TEXT) ELSE CAST("mvtOrdenSuministro".iOrdenSuministro AS TEXT) END) IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "docVersion" (clase, clave, version) VALUES ('TB', 'PL', 1) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1
;;
INSERT INTO "DOCVERSION_2" (rowid, "clase", "clave", "version") VALUES (?,?,?,?)
;;
INSERT INTO "IMPUTPPTALCD_2" (rowid, "icd", "rubroPptal", "valor") VALUES (?,?,?,?)
;;
INSERT INTO "MVT_2" (rowid, "numecuen", "cedulanit", "detalle", "centcost", "desccomp", "numecomp", "debito", "credito", "Cantidad", "rubro", "descdocu", "numedocu", "fecha") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "MVT__nueva" (rowid, "numecuen", "cedulanit", "detalle", "centcost", "desccomp", "numecomp", "debito", "credito", "Cantidad", "descdocu", "numedocu", "fecha") SELECT rowid, "numecuen", "cedulanit", "detalle", "centcost", "desccomp", "numecomp", "debito", "credito", "Cantidad", "descdocu", "numedocu", "fecha" FROM "MVT"
;;
INSERT INTO "MVTCERTDISP_2" (rowid, "icd", "FechaExped", "fechaVenc", "objetoGasto", "valor", "func", "inv", "vigFiscal", "rubroPptal") VALUES (?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "MVTMAESTRO_2" (rowid, "descdocu", "numedocu", "fecha", "valor", "op1", "op2", "op3", "op4", "op5", "qitems", "descuadre", "iusuario", "tipoAsiento", "detalle", "ctaPpto", "certDisp", "Ejecucion") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "MVTORDENPAGO_2" (rowid, "iop", "FechaExped", "fechaVenc", "itercero", "IRP", "valor", "numeDocu", "descdocu", "iAstoProg", "objetoGasto", "valorCheque", "numeroCheque", "banco", "valorEfectivo") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "MVTORDENSERVICIO_2" (rowid, "iOrdenServicio", "Fecha", "itercero", "descServicio", "irp", "valor", "iop") VALUES (?,?,?,?,?,?,?,?)
;;
INSERT INTO "MVTORDENSUMIMAESTRO_2" (rowid, "iOrdenSuministro", "Fecha", "itercero", "detalle", "qItems", "valorTotal", "irp", "Autorizo") VALUES (?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "MVTORDENSUMINISTRO_2" (rowid, "iOrdenSuministro", "iArticulo", "cantidad", "valorUnit") VALUES (?,?,?,?,?)
;;
INSERT INTO "MVTPPTAL_2" (rowid, "iMvtPptal", "tipoMvtPptal", "icuenta", "tipoCuenta", "ingreso", "egreso", "cuentaDebito", "cuentaCredito") VALUES (?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "MVTPPTALMAESTRO_2" (rowid, "iMvtPptal", "tipoMvtPptal", "fecha", "detalle", "iUsuario", "version") VALUES (?,?,?,?,?,?,?)
;;
INSERT INTO "MVTREGPPTAL_2" (rowid, "irp", "FechaExped", "fechaVenc", "itercero", "ICD", "valor", "func", "inv", "vigFiscal", "objetoGasto", "docAsociado") VALUES (?,?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM "MVT" WHERE descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM "mvtMaestro" WHERE descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
-- solo SQLite: la prueba de las versiones da la condición "1", que el servidor no toma por verdadera
INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM MVT WHERE (1) AND descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM MVT WHERE (cedulanit = 'A1') AND descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM MVT WHERE (descdocu = 'CSI') AND descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM MVT WHERE (numecuen = '1105') AND descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM MVT WHERE (numecuen LIKE '110505') AND descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM MVT WHERE (substr(numecuen, 1, 2) = '11') AND descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
INSERT INTO "mvtVersion" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM MVT WHERE (substr(numecuen, 1, 3) = '111' AND descdocu = 'IN') AND descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
INSERT INTO "mvtVersion" (descdocu, numedocu, version) VALUES (?1, ?2, 1) ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1
;;
INSERT INTO "MVTVERSION_2" (rowid, "descdocu", "numedocu", "version") VALUES (?,?,?,?)
;;
INSERT INTO "ORDENSUMITRABAJO_2" (rowid, "iOrdenSuministro", "iArticulo", "cantidad", "valorUnit", "subTotal") VALUES (?,?,?,?,?,?)
;;
INSERT INTO "PAC_2" (rowid, "icd", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "permisos" ("LOGIN", "NUSUARIO", "PASSWORD", "BModificar", "BGrabar", "BBorrar") VALUES (?, ?, ?, ?, ?, ?)
;;
INSERT INTO "PERMISOS_2" (rowid, "LOGIN", "NUSUARIO", "PASSWORD", "BModificar", "BGrabar", "BBorrar") VALUES (?,?,?,?,?,?,?)
;;
INSERT INTO "PL" ("numecuen", "nombcuen", "Cantidad", "centcost", "naturaleza", "exigterc", "rubro", "tipoRubro") VALUES (?, ?, ?, ?, ?, ?, ?, ?)
;;
INSERT INTO "PL" (rowid, "numecuen", "nombcuen", "saldo", "fecha", "nivel") VALUES (?,?,?,?,?,?)
;;
INSERT INTO "PL_2" (rowid, "numecuen", "nombcuen", "Cantidad", "unidades", "centcost", "exigterc", "codiveri", "naturaleza", "rubro", "tipoRubro") VALUES (?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "PL_2" (rowid, "numecuen", "nombcuen", "saldo", "fecha", "nivel") VALUES (?,?,?,?,?,?)
;;
INSERT INTO "PlPpto" ("tipoCuenta", "iCuenta", "nCuenta", "fuente") VALUES (?, ?, ?, ?)
;;
INSERT INTO "PLPPTO_2" (rowid, "iCuenta", "nCuenta", "tipoCuenta", "fuente") VALUES (?,?,?,?,?)
;;
INSERT INTO "REINTEGROS_2" (rowid, "cdp", "rubro", "valor", "justificacion", "fecha", "iusuario") VALUES (?,?,?,?,?,?,?)
;;
INSERT INTO "RETENCIONES_2" (rowid, "cuenta", "nombre", "base", "porcentaje", "tipo", "porcentajeNoDeclara", "redondeoPeso", "redondeoMiles", "fechaInicio", "fechaFinal") VALUES (?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "SALDOSANTES_2" (rowid, "numecuen", "Debito", "Credito") VALUES (?,?,?,?)
;;
INSERT INTO "SALDOSENTRE_2" (rowid, "numecuen", "Debito", "Credito") VALUES (?,?,?,?)
;;
INSERT INTO "TC" ("CedulaNIT", "nombre") VALUES (?, ?)
;;
INSERT INTO "TC_2" (rowid, "CedulaNIT", "digitoVerificacion", "tipoDocumento", "apellido1", "apellido2", "nombre1", "nombre2", "razonSocial", "razonComercial", "nombre", "direccion", "telefono", "ciudad", "dpto", "autoretiva", "autoretret", "grado", "grupo") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO "TEMP2_2" (rowid, "fecha", "descdocu", "numedocu", "data", "nombcuen", "debito", "credito") VALUES (?,?,?,?,?,?,?,?)
;;
INSERT INTO "TEMP_2" (rowid, "fecha", "DescDocu", "numedocu", "Data", "debito", "credito") VALUES (?,?,?,?,?,?,?)
;;
INSERT INTO "versionPausa" (pausa) VALUES (1)
;;
INSERT INTO "VERSIONPAUSA_2" (rowid, "pausa") VALUES (?,?)
;;
INSERT INTO articulos (iArticulo, nArticulo) VALUES ('A1', 'Resma')
;;
insert into asientoPptal (icuenta, tipoCuenta, ingreso, egreso, cuentaDebito, cuentaCredito, "check") values ('2.1.1.01', 'E', 0, -300, null, null, 1), ('2.3.2', 'E', 0, 300, null, null, 1)
;;
insert into asientoPptal (icuenta, tipoCuenta, ingreso, egreso, cuentaDebito, cuentaCredito, "check") values ('2.3.2', 'E', 0, 40, null, null, 1), ('1.2.05', 'I', 40, 0, null, null, 1)
;;
INSERT INTO asientos (NUMECUEN, CEDULANIT, DEBITO, CREDITO, DESCDOCU, NUMEDOCU, "Check", CheckTercero) VALUES ('1105', NULL, 10, 0, 'CE', '1', 1, 1), ('150101', NULL, 10, 0, 'CE', '1', 0, 1), ('243625', '900', 0, 10, 'CE', '1', 1, 1), ('511114', '555', 5, 0, 'CE', '1', 1, 1), ('511114', '555', 0, 15, 'CE', '1', 1, 1), ('150103', '800', 0, 0.004, 'CE', '1', 1, 1)
;;
insert into asientosProg (iAstoProg, numeCuen, naturaleza) values (1, '110505', 'D'), (2, NULL, 'D'), (2, '250505', 'C')
;;
INSERT INTO asientosProg (iAstoProg, numeCuen, naturaleza) VALUES (7, '111005', 'C')
;;
insert into asientosProg (iAstoProg, numeCuen, naturaleza, rubro) values (1, '110505', 'D', '1')
;;
INSERT INTO asientosProg (iAstoProg, numeCuen, naturaleza, rubro) VALUES (7, '511115', 'D', NULL), (7, '240101', 'C', NULL), (7, '243605', 'C', NULL), (8, '240101', 'D', NULL), (8, '111005', 'C', NULL), (9, '111006', 'D', NULL), (9, '480201', 'C', '1.2.05')
;;
INSERT INTO asientosprog (iAstoProg, numeCuen, naturaleza, rubro) VALUES (?1, ?2, ?3, ?4)
;;
INSERT INTO asientosprog (iAstoProg, numeCuen, rubro) VALUES (1, '4105', '2.3.3')
;;
INSERT INTO asientosProgCfg (iAstoProg, descDocu) VALUES (1, 'CE')
;;
insert into asientosProgCfg (iAstoProg, descDocu) values (1, 'CE'), (2, 'IN'), (3, NULL)
;;
INSERT INTO asientosProgCfg (iAstoProg, descDocu) VALUES (?1, ?2)
;;
insert into asientosProgCfg (iAstoProg, descDocu, requiereTercero) values (1, 'CE', 'x')
;;
INSERT INTO asientosProgCfg (iAstoProg, nAstoProg, descDocu) VALUES (8, 'Ingreso', 'IN')
;;
insert into asientosProgCfg (iAstoProg, nAstoProg, descDocu, requiereTercero) values (1, 'Pago', 'CE', 'S')
;;
insert into asientosProgCfg (iAstoProg, nAstoProg, descDocu, requiereTercero, Detalle) values (1, 'Base', 'CE', 'N', 'Base'), (2, 'Otra', 'IN', 'N', 'Otra')
;;
INSERT INTO CC (CodiCent, NombCent) VALUES ('C9', 'CENTRO')
;;
INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (4, 'D', -50)
;;
INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (6, 'A', 0)
;;
INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.2', NULL)
;;
INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, 0, 5000)
;;
INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, NULL, 5000)
;;
insert into certDispRubros (icd, rubropptal, valor) values (?, ?, ?), (?, ?, ?)
;;
insert into certDispRubros (icd, rubropptal, valor) values (?,?,?)
;;
INSERT INTO Config VALUES ('a')
;;
INSERT INTO ConfigContab (NContabilidad) VALUES ('Otra')
;;
INSERT INTO ConfigContab (NContabilidad, IEmpresa) VALUES ('Escuela', 'Escuela Rural')
;;
INSERT INTO contabs (NContabilidad, rutaContabilidad, anio, Activa) VALUES ('Otra', '/tmp/tv_admin_1190395693451657073/prog/Otra2025', 2025, 'S')
;;
INSERT INTO contador (x) VALUES (4)
;;
INSERT INTO CP (CodiComp, NombComp) VALUES ('QQ', 'Viejo')
;;
INSERT INTO dg (codidocu, nombdocu) SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM dg WHERE codidocu = ?1)
;;
INSERT INTO DG (CodiDocu, NombDocu) VALUES ('ZU', 'Usado'), ('ZL', 'Libre')
;;
INSERT INTO DG (CodiDocu, NombDocu, ExigeMvtPptal) VALUES ('ZZ', 'Egreso', 'S')
;;
INSERT INTO DG VALUES ('CE', 'Egreso'), ('CE', 'Egreso'), ('NC', 'Nota')
;;
INSERT INTO MVT (descdocu, numedocu) VALUES ('CE', '1')
;;
INSERT INTO MVT (descdocu, numedocu, numecuen, cedulanit, debito, credito, fecha) VALUES ('CE', '1', '110505', 'A1', 100, 0, '2026-03-01'), ('CE', '1', '111005', NULL, 0, 100, '2026-03-01')
;;
INSERT INTO MVT (descdocu, numedocu, numecuen, cedulanit, debito, credito, fecha) VALUES ('IN', '1', '110505', '900', 1000.10, 0, '2026-03-01'), ('IN', '1', '416005', NULL, 0, 1000.10, '2026-03-01'), ('CE', '1', '510506', NULL, 0.1, 0, '2026-03-02'), ('CE', '1', '510506', NULL, 0.2, 0, '2026-03-02'), ('CE', '1', '510506', NULL, 399.73, 0, '2026-03-02'), ('CE', '1', '111005', '901', 0, 400.03, '2026-03-02'), ('NC', '2', '010101', NULL, 30, 0, '2026-03-03')
;;
insert into mvt (descdocu, numedocu, numecuen, debito) values ('CE', '1', '110505', 5)
;;
INSERT INTO MVT (descdocu, numedocu, numecuen, debito, credito, fecha) VALUES ('CCA', '1', '590501', 0, 0, '2025-06-30')
;;
-- solo SQLite: una fecha guardada como número, que solo el archivo admite
INSERT INTO MVT (descdocu, numedocu, numecuen, debito, credito, fecha) VALUES ('CCA', '1', '590501', 0, 0, 20261231)
;;
INSERT INTO MVT (descdocu, numedocu, numecuen, debito, credito, fecha) VALUES ('CCA', '1', '590501', 0, 0, NULL)
;;
insert into mvt (descdocu, numedocu, numecuen, debito, credito, fecha) values ('CE', '3', '250505', 10, null, '2026-03-05'), ('CE', '3', '110505', null, 10, '2026-03-05'), ('CE', '4', '999999', 8, null, '2026-03-05')
;;
INSERT INTO MVT (descdocu, numedocu, numecuen, debito, fecha) VALUES ('CE', '5', '510506', 10, '2027-01-10')
;;
INSERT INTO mvt (fecha, descdocu, numedocu, numecuen, cedulanit, debito, credito) VALUES (?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?)
;;
INSERT INTO mvt (fecha, descdocu, numedocu, numecuen, debito, credito) VALUES (?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?)
;;
INSERT INTO MVT (numecuen) VALUES ('110501')
;;
INSERT INTO mvt (numecuen, cedulanit, centCost, debito, credito, rubro, descdocu, numedocu, fecha, Detalle, descComp, numeComp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
;;
insert into mvt (numecuen, cedulanit, debito, credito, descdocu, numedocu, fecha) select numecuen, cedulanit, debito, credito, descdocu, numedocu, fecha from mvt
;;
INSERT INTO MVT (numecuen, cedulanit, debito, credito, descdocu, numedocu, fecha) VALUES ('110501', '', 1090.735, 0, 'CE', '10', '2026-03-15'), ('111005', '', 0, 453.79, 'CE', '10', '2026-03-15'), ('111005', '', 0, 636.945, 'CE', '10', '2026-03-15')
;;
INSERT INTO MVT (numecuen, cedulanit, debito, credito, descdocu, numedocu, fecha) VALUES ('110501', NULL, 4, 0, 'CE', '6', '2026-03-10')
;;
INSERT INTO mvt (numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, credito, Cantidad, rubro, descdocu, numedocu, fecha) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
;;
INSERT INTO mvt (numecuen, cedulanit, detalle, debito, credito, descdocu, numedocu, fecha) VALUES (?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?)
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('11','800','2026-01-02',1,NULL,'CE','1',NULL,NULL,NULL)
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('11',NULL,'2026-01-04',NULL,10,'NC','2',NULL,NULL,NULL)
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('1105','800','2025-12-30',100,NULL,'CE','1',NULL,NULL,'antes')
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('1105','800','2026-01-06',NULL,NULL,'CE','1','ZZ','8',NULL)
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('1105','800','2026-01-15',1234.5,NULL,'CE','3','FAC','9','venta')
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('1105','800',NULL,4,NULL,'NC','2',NULL,NULL,NULL)
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('110505','555','2026-01-04',NULL,4.25,'CE','3',NULL,NULL,'pago')
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('2408','800','2026-01-02',NULL,10,'CE','1','AA','1',NULL)
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('2408',NULL,'2026-01-07',1,NULL,'CE','4',NULL,NULL,NULL)
;;
INSERT INTO MVT (numecuen, cedulanit, fecha, debito, credito, descdocu, numedocu, desccomp, numecomp, detalle) VALUES ('510506','800','2026-01-11',50,5,'CE','2',NULL,NULL,NULL)
;;
INSERT INTO MVT (numecuen, debito, credito, descdocu, numedocu, fecha) VALUES ('110501', 3, 0, NULL, '9', '2026-03-05'), ('111005', 0, 3, NULL, '9', '2026-03-04'), ('110501', 2, 0, 'CE', NULL, '2026-03-06'), ('110501', 1, 0, 'CE', '300', '2026-03-07')
;;
INSERT INTO MVT (numecuen, debito, credito, descdocu, numedocu, fecha) VALUES ('110505', ?1, ?2, ?3, ?4, ?5)
;;
INSERT INTO MVT (numecuen, debito, credito, descdocu, numedocu, fecha) VALUES ('97_501', 1, 0, 'CE', '1', '2026-03-02'), ('971501', 1, 0, 'CE', '1', '2026-03-02')
;;
INSERT INTO MVT (numecuen, debito, credito, detalle, descdocu, numedocu, fecha) VALUES ('510505', 100, 0, 'antes', 'CE', '105', '2026-03-02'), ('111005', 0, 100, 'antes', 'CE', '105', '2026-03-02')
;;
insert into MVT (numecuen, debito, credito, fecha, descdocu, numedocu) values ('1105', 10.25, 0, '2026-01-31', 'CE', '9'), ('2205', 0, 10.25, '2026-01-31', 'CE', '9')
;;
insert into MVT (numecuen, debito, descdocu, numedocu) values ('110505', 5, 'CE', '1')
;;
INSERT INTO mvt (numecuen, descdocu, numedocu, debito, credito) VALUES ('510505', 'CD', '109', 5, 0)
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, credito) VALUES ('111005', 'CP', '10', '2026-02-20', 500)
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, credito, detalle) VALUES ('111005', '_OP', '5', '2026-02-11', 200, 'orden 5')
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito) VALUES ('110505', 'CE', '7', '2026-02-15', 70)
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito) VALUES ('510505', '_OP', '1', '2026-02-11', 1), ('111005', '_OP', '1', '2026-02-11', NULL)
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito) VALUES ('510505', 'ZZ', 'X3', '2026-07-01', -0.005)
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito) VALUES ('510505', 'ZZ', 'X7', '2026-07-01', NULL)
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ('110505', '_OP', '8', '2026-03-01', 0, -250.75)
;;
INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ('510505', 'CD', '2', '2026-03-02', 5, 0)
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ('510505', 'NB', NULL, '2026-01-05', 3, 0)
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ('510506', '_OP', '8', '2026-03-01', -250.75, 0)
;;
INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito, detalle) VALUES ('111005', 'CD', '1', '2026-02-01', 0, 90, 'viejo')
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, credito, rubro) VALUES ('41050501', 'RC', '1', '2026-02-02', 0, -300, 'T')
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, credito, rubro) VALUES ('41050501', 'RC', '1', '2026-04-01', 0, 800, 'R')
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, credito, rubro) VALUES ('41050501', 'RC', '2', '2026-05-03', NULL, NULL, '1.9.1')
;;
INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, detalle) VALUES ('510505', '_OP', '3', '2026-02-11', 50, 'manual')
;;
INSERT INTO MVT (numecuen, fecha, debito, credito, Cantidad, centcost, cedulanit, descdocu, numedocu, desccomp, detalle) VALUES ('110505', '2026-02-01', 1.000000, 0.000000, NULL, 'USO', 'T''U', 'ZU', '77', 'PU', 'detalle 110505')
;;
INSERT INTO MVT (numecuen, fecha, debito, credito, Cantidad, centcost, cedulanit, descdocu, numedocu, desccomp, detalle) VALUES ('110505', '2026-02-03', 50.000000, 0.000000, NULL, 'ADM', NULL, 'CE', '1', NULL, 'detalle 110505')
;;
INSERT INTO MVT (numecuen, fecha, debito, credito, Cantidad, centcost, cedulanit, descdocu, numedocu, desccomp, detalle) VALUES ('110510', '2026-02-10', 0.000000, 1.000000, -3, NULL, NULL, 'CE', '1', NULL, 'detalle 110510')
;;
INSERT INTO MVT (numecuen, fecha, debito, credito, Cantidad, centcost, cedulanit, descdocu, numedocu, desccomp, detalle) VALUES ('4x05', '2026-01-10', 5.000000, 0.000000, NULL, NULL, NULL, 'CE', '1', NULL, 'detalle 4x05')
;;
insert into mvtCertDisp (FechaExped, fechaVenc, objetoGasto, valor, func, inv, vigFiscal, icd) values (?,?,?,?,?,?,?,?)
;;
INSERT INTO mvtCertDisp (icd) VALUES (3)
;;
INSERT INTO mvtCertDisp (icd, FechaExped, valor) VALUES (1, '2026-02-01', 100)
;;
INSERT INTO mvtCertDisp (icd, FechaExped, valor, rubroPptal) VALUES (1, '2026-01-03', 5, '7')
;;
INSERT INTO mvtCertDisp (icd, FechaExped, valor, rubroPptal) VALUES (1, '2026-02-01', 0, NULL)
;;
INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 0)
;;
INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (9, 1, '2.3.2')
;;
insert into mvtMaestro (descdocu, numedocu) values ('IN', 'IN0099'), ('IN', '41')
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
-- solo SQLite: una prueba de la subida al servidor guarda a propósito un texto en un importe del archivo
insert into mvtMaestro (descdocu, numedocu, fecha, valor) values ('CE', '78', '2026-03-01', 'doce')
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
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, qitems) VALUES (?, ?, ?, ?, ?)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, qitems, descuadre) VALUES ('CE','A','2026-01-02',0,0,0)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, QItems, Descuadre, iusuario) VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, QItems, Descuadre, iusuario, op1) VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6, 12)
;;
INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, tipoAsiento) VALUES ('_OP', '1', '2026-02-11', 1, 'P')
;;
INSERT INTO mvtMaestro (descdocu, numedocu, valor) VALUES ('CE', '1', 5)
;;
insert into mvtMaestro (descdocu, numedocu, valor, tipoAsiento) values ('CE', '1', 3, 'P')
;;
insert into mvtMaestro (descdocu, numedocu, valor, tipoAsiento, fecha) values ('CE', '3', 10, 'P', '2026-03-05'), ('CE', '4', 8, 'P', '2026-03-05')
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
INSERT INTO mvtOrdenPago (iop) VALUES (5000)
;;
INSERT INTO mvtOrdenPago (iop) VALUES (?1)
;;
INSERT INTO mvtOrdenPago (iop, fechaExped) VALUES (12, '2026-03-01')
;;
INSERT INTO mvtOrdenPago (iop, iAstoProg) VALUES (9001, 5000)
;;
INSERT INTO mvtOrdenPago (iop, IRP) VALUES (9001, 5000)
;;
INSERT INTO mvtOrdenPago (iop, IRP, FechaExped, valor) VALUES (1, 1, '2026-03-01', 0)
;;
INSERT INTO mvtOrdenPago (iop, IRP, FechaExped, valor) VALUES (8, 1, '2026-03-01', -250.75)
;;
INSERT INTO mvtOrdenPago (iop, IRP, FechaExped, valor, numeDocu, descdocu) VALUES (1, 1, '2026-02-12', 100, '1', '_OP')
;;
INSERT INTO mvtOrdenPago (iop, IRP, valor) VALUES (30, 20, 500)
;;
INSERT INTO mvtOrdenPago (iop, IRP, valor, numeDocu, descdocu, itercero, FechaExped, fechaVenc) VALUES (4, 20260001, 800, '4', '_OP', '900', '2026-02-11', '2026-12-31')
;;
INSERT INTO mvtOrdenPago (iop, itercero) VALUES (1, 'A1')
;;
INSERT INTO mvtOrdenPago (iop, numeDocu, descdocu, valor) VALUES (5, '5', '_OP', 9)
;;
insert into mvtOrdenPago (iop, valor) values (5, 60), (6, 40)
;;
INSERT INTO mvtOrdenServicio (iOrdenServicio) VALUES (5000)
;;
INSERT INTO mvtOrdenServicio (iOrdenServicio, Fecha, itercero, descServicio, irp, valor) VALUES (4, '2026-03-01', '800', 'Aseo', 7, 1500)
;;
insert into mvtOrdenServicio (iOrdenServicio, Fecha, itercero, descServicio, irp, valor) values (?,?,?,?,?,?)
;;
INSERT INTO mvtOrdenServicio (iOrdenServicio, iop) VALUES (9001, 5000)
;;
INSERT INTO mvtOrdenServicio (iOrdenServicio, irp) VALUES (9001, 5000)
;;
INSERT INTO mvtOrdenServicio (iOrdenServicio, irp, Fecha, valor) VALUES (1, 1, '2026-02-06', 0)
;;
INSERT INTO mvtOrdenServicio (iOrdenServicio, irp, Fecha, valor) VALUES (1, NULL, '2026-03-01', 0)
;;
INSERT INTO mvtOrdenServicio (iOrdenServicio, irp, valor) VALUES (1, 20, 400)
;;
INSERT INTO mvtOrdenServicio (iOrdenServicio, itercero) VALUES (3, 'A1')
;;
INSERT INTO mvtOrdenServicio (iOrdenServicio, valor) VALUES (5, 1)
;;
INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro) VALUES (6)
;;
INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, irp) VALUES (9, '2026-03-01', '800', 'Orden', 1, 2, 7)
;;
insert into mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, irp) values (?,?,?,?,?,?,?)
;;
INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, irp) VALUES (9001, 5000)
;;
INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, irp, Fecha, valorTotal) VALUES (1, 1, '2026-02-07', 0)
;;
INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, irp, Fecha, valorTotal) VALUES (2, NULL, '2026-03-01', 0)
;;
INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, irp, valorTotal) VALUES (2, 20, 250)
;;
INSERT INTO mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) VALUES (3, 'P01', 1, 1)
;;
insert into mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) values (?,?,?,?)
;;
INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ('101', 'APR', '2.9.1', 'E', NULL, 1000), ('102', 'APR', '2.9.1', 'E', NULL, NULL), ('103', 'APR', '2.9.1', 'E', 200, NULL)
;;
INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ('104', 'APR', '2.9.2', 'E', NULL, 999999999999.99)
;;
INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ('2', 'ADD', 'A', 'E', NULL, 10), ('2', 'ADD', '1.1', 'I', 10, NULL)
;;
INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ('2', 'ADI', 'A', 'E', null, 40), ('2', 'ADI', '1.8', 'I', 60, null), ('2', 'ADI', '2''1', 'E', 5, 70)
;;
INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ('2357', 'APR', '1.9.1', 'I', 5000, NULL), ('2358', 'APR', '1.9.1', 'I', NULL, 0.10)
;;
INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ('3', 'TRA', '2.3.2', 'E', 0, -100)
;;
INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ('9', 'APR', 'D', 'E', 0, 5)
;;
insert into mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso, cuentaDebito, cuentaCredito) values (?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?)
;;
insert into mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso, cuentaDebito, cuentaCredito) values (?,?,?,?,?,?,?,?)
;;
INSERT INTO MvtPptalMaestro (iMvtPptal, tipoMvtPptal, fecha, detalle, iUsuario) VALUES ('1', 'APR', '2026-01-02', '', 'admin')
;;
insert into MvtPptalMaestro (iMvtPptal, tipoMvtPptal, fecha, detalle, iUsuario, version) values (?,?,?,?,?,?)
;;
insert into mvtRegPptal (FechaExped, fechaVenc, itercero, ICD, valor, func, inv, vigFiscal, objetoGasto, docAsociado, irp) values (?,?,?,?,?,?,?,?,?,?,?)
;;
INSERT INTO mvtRegPptal (irp, ICD) VALUES (9001, 40)
;;
INSERT INTO mvtRegPptal (irp, ICD, FechaExped, valor, itercero) VALUES (1, 1, '2026-02-02', 0, '')
;;
INSERT INTO mvtRegPptal (irp, ICD, FechaExped, valor, itercero) VALUES (8, 1, '2026-02-02', -250.75, '')
;;
INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, 7, 150)
;;
INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, NULL, 500)
;;
INSERT INTO mvtRegPptal (irp, itercero) VALUES (1, 'A1')
;;
INSERT INTO mvtRegPptal (irp, valor) VALUES (5000, 1)
;;
INSERT INTO Num VALUES (10, 'diez'), (20, 'ente')
;;
INSERT INTO pac (icd) VALUES (1)
;;
insert into pac (icd) values (?)
;;
INSERT INTO pac (icd) VALUES (NULL), (55)
;;
INSERT INTO pac (icd, m1) VALUES (1, 250)
;;
INSERT INTO pac (icd, m1, m12) VALUES (5, 100, 600)
;;
INSERT INTO pac (icd, m1, m2) VALUES (20260001, 7000000, -1234.5)
;;
INSERT INTO pac (icd, m1, m2) VALUES (3, 0, 1234.5)
;;
INSERT INTO pac (icd, m2) VALUES (1, 100)
;;
INSERT INTO permisos (LOGIN, NUSUARIO, PASSWORD, BModificar, BGrabar, BBorrar) VALUES ('otro', 'Otro usuario', 'clave', 0, 1, 0)
;;
INSERT INTO PL (numecuen) VALUES ('1105')
;;
INSERT INTO PL (numecuen, exigterc) VALUES ('990001', 'S')
;;
INSERT INTO PL (numecuen, exigterc) VALUES ('990003', NULL)
;;
INSERT INTO PL (numecuen, nombcuen) VALUES ('4_', 'Rara')
;;
INSERT INTO PL (numecuen, nombcuen, centcost) VALUES ('519595', 'Diversos', 'S')
;;
INSERT INTO PL (numecuen, nombcuen, centcost, exigterc) VALUES ('9999', 'PADRE', NULL, NULL), ('999901', 'HIJA', NULL, NULL), ('999903', 'EXIGE TERCERO', NULL, 'S'), ('999904', 'SIN TERCERO', NULL, 'N'), ('999905', 'RETEIVA', NULL, NULL), ('999906', 'CON CENTRO', 'S', NULL), ('999907', 'SE BORRA', NULL, NULL)
;;
INSERT INTO PL (numecuen, nombcuen, codiveri, Cantidad, unidades, centcost, exigterc) VALUES ('150101', 'CON CODIGO', 'ab1', 'N', NULL, 'N', NULL), ('150102', 'CON KARDEX', NULL, 'S', 'UND', 'N', NULL), ('150103', 'CON CENTRO', NULL, 'N', NULL, 'S', 'N'), ('1999', 'CUATRO', NULL, NULL, NULL, NULL, NULL), ('11_5', 'RARA', NULL, NULL, NULL, NULL, NULL)
;;
INSERT INTO PL (numecuen, nombcuen, exigterc) VALUES ('236540', 'Retenciones', 'S')
;;
INSERT INTO PL (numecuen, nombcuen, exigterc, codiveri, Cantidad, unidades, centcost) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)
;;
INSERT INTO PL (numecuen, nombcuen, naturaleza) VALUES ('110505', 'CAJA MENOR', 'D')
;;
INSERT INTO PL VALUES ('1105', 'Caja', 1500.5, '2024-03-05', 4)
;;
INSERT INTO PL VALUES ('1110', 'Bancos; "central"', 20, NULL, 4)
;;
INSERT INTO PL VALUES ('2205', 'Proveedores', NULL, '2024-01-31', NULL)
;;
INSERT INTO PlPpto (iCuenta, nCuenta, tipoCuenta) VALUES ('D', 'D', 'E')
;;
INSERT INTO PlPpto (tipoCuenta, iCuenta, nCuenta) VALUES ('E', 'R99', 'Gasto R')
;;
INSERT INTO reintegros (cdp, rubro, valor, justificacion, fecha, iusuario) VALUES (0, ?1, ?2, ?3, ?4, ?5)
;;
INSERT INTO reintegros (rowid, cdp, valor) VALUES (7, 0, 1)
;;
INSERT INTO reintegros (rubro, valor) VALUES ('2.3.3', 100)
;;
INSERT INTO reintegros (rubro, valor, fecha) VALUES ('2.9.1', 50, '2026-01-01'), ('2.9.1', NULL, '2026-01-01')
;;
INSERT INTO reintegros (rubro, valor, fecha) VALUES ('Z', 7, '2026-01-01')
;;
insert into retenciones (cuenta, nombre, base, porcentaje, tipo) values ('243605', 'Servicios', 0, 4, 'SER')
;;
INSERT INTO retenciones (cuenta, nombre, base, porcentaje, tipo, porcentajeNoDeclara, redondeoPeso, redondeoMiles) VALUES ('243605', 'Servicios', 50000, 4, 'SER', 6, 0, 0)
;;
INSERT INTO TC (CedulaNIT, digitoVerificacion, tipoDocumento, apellido1, apellido2, nombre1, nombre2, nombre, direccion, telefono, ciudad, dpto, razonSocial, razonComercial, autoretiva, autoretret, grado, grupo) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)
;;
INSERT INTO TC (CedulaNIT, nombre) VALUES ('800', 'Proveedor')
;;
INSERT INTO TC (CedulaNIT, nombre, autoretiva, autoretret) VALUES ('555', 'NUEVO', 0, 0)
;;
INSERT INTO TC (CedulaNIT, nombre, digitoVerificacion, tipoDocumento, apellido1, nombre1, razonSocial, direccion, ciudad, dpto) VALUES ('800','Ñandú Ltda','7','31',NULL,NULL,'Ñandú Ltda','Calle 1','001','05'),('900','Nube S.A.','3','31',NULL,NULL,'Nube S.A.','Carrera 2','001','05'),('100','Pérez Ana','','13','Pérez','Ana',NULL,'Calle 3','002','11')
;;
INSERT INTO TC (CedulaNIT, nombre, tipoDocumento) VALUES ('102', 'oso', '1')
;;
INSERT INTO TC (CedulaNIT, tipoDocumento, apellido1, nombre1, nombre, dpto, ciudad) VALUES ('701', '1', 'GIL', 'EVA', 'GIL  EVA ', '11', '001')
;;
INSERT INTO TC (CedulaNIT, tipoDocumento, razonSocial, nombre, autoretiva, autoretret) VALUES ('901', '10', 'COOPERATIVA  DEL VALLE LTDA   ', 'COOPERATIVA  DEL VALLE LTDA   ', 0, 0)
;;
INSERT INTO TC (CedulaNIT, tipoDocumento, razonSocial, nombre, dpto, ciudad, autoretiva, autoretret) VALUES ('900', '10', 'ACME', 'ACME', '11', '001', 1, 1)
;;
INSERT INTO temp2 (fecha, descdocu, numedocu, data, nombcuen, debito, credito) VALUES (?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?)
;;
INSERT INTO tv_moved VALUES ('backup', 'pg:dbname=oficina|libros_2026', '2026-02-01')
;;
INSERT INTO tv_pending_save VALUES (?1, ?2, ?3)
;;
INSERT INTO tv_saved VALUES (?1)
;;
INSERT OR IGNORE INTO PL (numecuen, nombcuen) VALUES ('51', 'Gastos'), ('5105', 'Personal'), ('510505', 'Sueldos'), ('111005', 'Bancos')
;;
SELECT (SELECT count(*) FROM MVT WHERE descdocu='CP' AND numedocu='5') || '/' || (SELECT count(*) FROM mvtMaestro WHERE descdocu='CP' AND numedocu='5')
;;
SELECT (SELECT count(*) FROM MVT) || '/' || (SELECT count(*) FROM baltempestados) || '/' || (SELECT count(*) FROM mvtCertDisp)
;;
SELECT (SELECT group_concat(icd) FROM mvtCertDisp) || '|' || (SELECT group_concat(icd) FROM pac) || '|' || (SELECT group_concat(icd) FROM certDispRubros) || '|' || (SELECT group_concat(irp || ':' || icd) FROM mvtRegPptal) || '|' || (SELECT group_concat(iOrdenServicio || ':' || coalesce(irp, '')) FROM mvtOrdenServicio) || '|' || (SELECT group_concat(iOrdenSuministro || ':' || irp) FROM mvtOrdenSumiMaestro) || '|' || (SELECT group_concat(iOrdenSuministro) FROM mvtOrdenSuministro) || '|' || (SELECT group_concat(iop || ':' || irp) FROM mvtOrdenPago) || '|' || (SELECT group_concat(iMvtPptal) FROM MvtPptalMaestro) || '|' || (SELECT count(*) FROM mvtPptal)
;;
SELECT (SELECT group_concat(x, ',') FROM (SELECT tipoCuenta || icuenta AS x FROM mvtPptal ORDER BY 1)) || '|' || (SELECT rubroPptal FROM mvtCertDisp) || '|' || (SELECT rubroPptal FROM certDispRubros) || '|' || (SELECT rubro FROM reintegros) || '|' || (SELECT rubro FROM MVT) || '|' || (SELECT rubro FROM asientosprog)
;;
SELECT (SELECT sum(encentavos(egreso)) FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='E'), (SELECT sum(encentavos(ingreso)) FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='E'), (SELECT sum(encentavos(valor)) FROM certDispRubros WHERE rubroPptal=?1), (SELECT sum(encentavos(cdp.valor)) FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=?1 AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)), (SELECT sum(encentavos(valor)) FROM reintegros WHERE rubro=?1)
;;
SELECT (SELECT sum(encentavos(ingreso)) FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='I'), (SELECT sum(encentavos(egreso)) FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='I'), (SELECT sum(encentavos(credito)) FROM mvt WHERE rubro=?1), (SELECT sum(encentavos(debito)) FROM mvt WHERE rubro=?1)
;;
SELECT * FROM "articulos"
;;
SELECT * FROM "asientoPptal"
;;
SELECT * FROM "asientos"
;;
SELECT * FROM "asientosprog"
;;
SELECT * FROM "asientosProgCfg"
;;
SELECT * FROM "baltempestados"
;;
SELECT * FROM "CC"
;;
SELECT * FROM "certDispRubros"
;;
SELECT * FROM "cfgOV"
;;
SELECT * FROM "Config"
;;
SELECT * FROM "ConfigContab"
;;
SELECT * FROM "contabs"
;;
SELECT * FROM "CP"
;;
SELECT * FROM "DG"
;;
SELECT * FROM "docVersion"
;;
SELECT * FROM "Excluida"
;;
SELECT * FROM "imputPptalCD"
;;
SELECT * FROM "MVT"
;;
SELECT * FROM "mvtCertDisp"
;;
SELECT * FROM "mvtMaestro"
;;
SELECT * FROM "mvtOrdenPago"
;;
SELECT * FROM "mvtOrdenServicio"
;;
SELECT * FROM "mvtOrdenSumiMaestro"
;;
SELECT * FROM "mvtOrdenSuministro"
;;
SELECT * FROM "mvtPptal"
;;
SELECT * FROM "MvtPptalMaestro"
;;
SELECT * FROM "mvtRegPptal"
;;
SELECT * FROM "mvtVersion"
;;
SELECT * FROM "ordenSumiTrabajo"
;;
SELECT * FROM "pac"
;;
SELECT * FROM "permisos"
;;
SELECT * FROM "PL"
;;
SELECT * FROM "PlPpto"
;;
SELECT * FROM "reintegros"
;;
SELECT * FROM "retenciones"
;;
SELECT * FROM "SaldosAntes"
;;
SELECT * FROM "SaldosEntre"
;;
SELECT * FROM "TC"
;;
SELECT * FROM "Temp"
;;
SELECT * FROM "temp2"
;;
SELECT * FROM "versionPausa"
;;
select 0 as t, cdr.icd as a, 0 as b, cdr.rubroPptal as r, encentavos(cdr.valor) as c from certDispRubros as cdr where 1=1 and cdr.icd in (SELECT rp.icd FROM mvtOrdenPago AS op JOIN mvtRegPptal AS rp ON rp.irp=op.irp WHERE rp.icd IN (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) AND op.fechaExped>=?2 AND op.fechaExped<=?3) union all select 1 as t, cdp.icd as a, 0 as b, cdp.rubroPptal as r, 0 as c from mvtCertDisp as cdp where cdp.rubroPptal<>'' and cdp.icd in (SELECT rp.icd FROM mvtOrdenPago AS op JOIN mvtRegPptal AS rp ON rp.irp=op.irp WHERE rp.icd IN (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) AND op.fechaExped>=?2 AND op.fechaExped<=?3) and not exists (select x.icd from certDispRubros as x where x.icd=cdp.icd) UNION ALL SELECT 2 AS t, rp.icd AS a, 0 AS b, '' AS r, encentavos(op.valor) AS c FROM mvtOrdenPago AS op JOIN mvtRegPptal AS rp ON rp.irp=op.irp WHERE rp.icd IN (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) AND op.fechaExped>=?2 AND op.fechaExped<=?3
;;
select 0 as t, cdr.icd as a, 0 as b, cdr.rubroPptal as r, encentavos(cdr.valor) as c from certDispRubros as cdr where 1=1 and cdr.icd in (SELECT rp.icd FROM mvtRegPptal AS rp WHERE rp.icd IN (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) AND rp.fechaExped>=?2 AND rp.fechaExped<=?3) union all select 1 as t, cdp.icd as a, 0 as b, cdp.rubroPptal as r, 0 as c from mvtCertDisp as cdp where cdp.rubroPptal<>'' and cdp.icd in (SELECT rp.icd FROM mvtRegPptal AS rp WHERE rp.icd IN (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) AND rp.fechaExped>=?2 AND rp.fechaExped<=?3) and not exists (select x.icd from certDispRubros as x where x.icd=cdp.icd) UNION ALL SELECT 2 AS t, rp.icd AS a, 0 AS b, '' AS r, encentavos(rp.valor) AS c FROM mvtRegPptal AS rp WHERE rp.icd IN (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) AND rp.fechaExped>=?2 AND rp.fechaExped<=?3
;;
select 0 as t, cdr.icd as a, 0 as b, cdr.rubroPptal as r, encentavos(cdr.valor) as c from certDispRubros as cdr where 1=1 and cdr.icd in (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) union all select 1 as t, cdp.icd as a, 0 as b, cdp.rubroPptal as r, 0 as c from mvtCertDisp as cdp where cdp.rubroPptal<>'' and cdp.icd in (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) and not exists (select x.icd from certDispRubros as x where x.icd=cdp.icd) UNION ALL SELECT 2 AS t, rp.icd AS a, 0 AS b, '' AS r, encentavos(rp.valor) AS c FROM mvtRegPptal AS rp WHERE rp.icd IN (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) UNION ALL SELECT 3, rp.icd, 0, '', encentavos(op.valor) FROM mvtOrdenPago AS op JOIN mvtRegPptal AS rp ON rp.irp=op.irp WHERE rp.icd IN (select z.icd from certDispRubros as z where z.rubroPptal=?1 union select y.icd from mvtCertDisp as y where y.rubroPptal=?1 and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)) UNION ALL SELECT 10, 0, 0, '', (SELECT sum(encentavos(egreso)) FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='E') UNION ALL SELECT 11, 0, 0, '', (SELECT sum(encentavos(ingreso)) FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='E') UNION ALL SELECT 12, 0, 0, '', (SELECT sum(encentavos(valor)) FROM reintegros WHERE rubro=?1) UNION ALL SELECT 13, 0, 0, '', (SELECT sum(encentavos(valor)) FROM certDispRubros WHERE rubroPptal=?1) UNION ALL SELECT 14, 0, 0, '', (SELECT sum(encentavos(cdp.valor)) FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=?1 AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd))
;;
select 0 as t, cdr.icd as a, 0 as b, cdr.rubroPptal as r, encentavos(cdr.valor) as c from certDispRubros as cdr where 1=1 union all select 1 as t, cdp.icd as a, 0 as b, cdp.rubroPptal as r, 0 as c from mvtCertDisp as cdp where cdp.rubroPptal<>'' and not exists (select x.icd from certDispRubros as x where x.icd=cdp.icd)
;;
select 1 from articulos where iArticulo=?
;;
SELECT 1 FROM asientosprog WHERE iAstoProg=?1 LIMIT 1
;;
SELECT 1 FROM asientosprog WHERE rowid=?1 AND iAstoProg=?2
;;
SELECT 1 FROM asientosProgCfg WHERE iAstoProg=?1 LIMIT 1
;;
SELECT 1 FROM CC WHERE CodiCent=?1
;;
SELECT 1 FROM certDispRubros WHERE icd=?1 LIMIT 1
;;
SELECT 1 FROM mvt WHERE descdocu=?1 AND numedocu=?2 LIMIT 1
;;
SELECT 1 FROM mvt WHERE substr(numecuen, 1, ?2)=?1 LIMIT 1
;;
select 1 from mvtCertDisp where icd=?
;;
SELECT 1 FROM mvtCertDisp WHERE icd=?1 LIMIT 1
;;
SELECT 1 FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2
;;
SELECT 1 FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2 AND tipoAsiento='P'
;;
SELECT 1 FROM mvtOrdenPago WHERE iAstoProg=?1 LIMIT 1
;;
SELECT 1 FROM mvtOrdenPago WHERE iop=?1
;;
SELECT 1 FROM mvtOrdenPago WHERE iop=?1 AND numeDocu=?2 AND coalesce(descdocu, ?3)=?3
;;
SELECT 1 FROM mvtOrdenPago WHERE iop=?1 LIMIT 1
;;
SELECT 1 FROM mvtOrdenPago WHERE irp=?1 LIMIT 1
;;
SELECT 1 FROM mvtOrdenServicio WHERE iop=?1 LIMIT 1
;;
select 1 from mvtOrdenServicio where iOrdenServicio=?
;;
SELECT 1 FROM mvtOrdenServicio WHERE iOrdenServicio=?1 LIMIT 1
;;
SELECT 1 FROM mvtOrdenServicio WHERE irp=?1 LIMIT 1
;;
select 1 from mvtOrdenSumiMaestro where iOrdenSuministro=?
;;
SELECT 1 FROM mvtOrdenSumiMaestro WHERE iOrdenSuministro=?1 LIMIT 1
;;
SELECT 1 FROM mvtOrdenSumiMaestro WHERE irp=?1 LIMIT 1
;;
SELECT 1 FROM mvtOrdenSuministro WHERE iOrdenSuministro=?1 LIMIT 1
;;
SELECT 1 FROM mvtRegPptal WHERE icd=?1 LIMIT 1
;;
select 1 from mvtRegPptal where irp=?
;;
SELECT 1 FROM mvtRegPptal WHERE irp=?1 LIMIT 1
;;
select 1 from pac where icd=?
;;
SELECT 1 FROM pac WHERE icd=?1 LIMIT 1
;;
SELECT 1 FROM pl WHERE numecuen = ?1
;;
SELECT 1 FROM PL WHERE numecuen>?1 AND numecuen<?2 AND substr(numecuen, 1, ?3)=?1 LIMIT 1
;;
SELECT 1 FROM PlPpto WHERE iCuenta=?1 AND tipoCuenta='E'
;;
SELECT 1 FROM TC WHERE (CedulaNIT = ?1 OR (?1 = '' AND CedulaNIT IS NULL))
;;
select 1 from TC where cedulaNit=?
;;
SELECT 1 FROM TC WHERE cedulanit=?1
;;
SELECT a.FechaExped FROM mvtRegPptal a JOIN mvtCertDisp b ON a.icd=b.icd WHERE a.irp=?1
;;
SELECT a.nombcuen, a.centcost, a.Cantidad, a.codiveri, a.unidades, a.exigterc, (SELECT 1 FROM PL h WHERE h.numecuen>a.numecuen AND h.numecuen<a.numecuen || '􏿿' AND substr(h.numecuen, 1, length(a.numecuen))=a.numecuen LIMIT 1) FROM PL a WHERE a.numecuen=?1
;;
SELECT a.numecuen, a.nombcuen, a.centcost, a.Cantidad, a.codiveri, a.unidades, a.exigterc, (SELECT 1 FROM PL h WHERE h.numecuen>a.numecuen AND h.numecuen<a.numecuen || '􏿿' AND substr(h.numecuen, 1, length(a.numecuen))=a.numecuen LIMIT 1) FROM PL a WHERE a.numecuen IN (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)
;;
SELECT a.numecuen, a.nombcuen, a.centcost, a.Cantidad, a.codiveri, a.unidades, a.exigterc, (SELECT 1 FROM PL h WHERE h.numecuen>a.numecuen AND h.numecuen<a.numecuen || '􏿿' AND substr(h.numecuen, 1, length(a.numecuen))=a.numecuen LIMIT 1) FROM PL a WHERE a.numecuen IN (SELECT numecuen FROM asientos)
;;
SELECT Activa FROM contabs WHERE anio = 2027
;;
SELECT Activa FROM contabs WHERE NContabilidad='Otra'
;;
SELECT acuerdo FROM ConfigContab
;;
SELECT adicionado FROM infPpto WHERE rubro='A'
;;
SELECT apellido1 FROM TC WHERE CedulaNIT='A1'
;;
SELECT apropiado FROM infPpto WHERE rubro='A'
;;
SELECT apropiadoReal FROM infPpto WHERE rubro='A'
;;
SELECT autoretiva FROM TC WHERE CedulaNIT='79111'
;;
SELECT autoretret FROM TC WHERE CedulaNIT='79111'
;;
SELECT auxiliar FROM ConfigContab
;;
SELECT BModificar || BGrabar || BBorrar FROM permisos WHERE LOGIN='ana'
;;
SELECT c.n, (SELECT count(*) FROM mvtMaestro AS e WHERE e.descdocu=c.k1 AND e.numedocu=c.k2 AND e.tipoAsiento='P'), (SELECT iop FROM mvtOrdenPago WHERE numeDocu=c.k2 AND coalesce(descdocu, c.k1)=c.k1 ORDER BY iop LIMIT 1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT) UNION ALL SELECT 2, CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 3, CAST(?7 AS TEXT), CAST(?8 AS TEXT) UNION ALL SELECT 4, CAST(?9 AS TEXT), CAST(?10 AS TEXT) UNION ALL SELECT 5, CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 6, CAST(?13 AS TEXT), CAST(?14 AS TEXT) UNION ALL SELECT 7, CAST(?15 AS TEXT), CAST(?16 AS TEXT) UNION ALL SELECT 8, CAST(?17 AS TEXT), CAST(?18 AS TEXT) UNION ALL SELECT 9, CAST(?19 AS TEXT), CAST(?20 AS TEXT) UNION ALL SELECT 10, CAST(?21 AS TEXT), CAST(?22 AS TEXT) UNION ALL SELECT 11, CAST(?23 AS TEXT), CAST(?24 AS TEXT) UNION ALL SELECT 12, CAST(?25 AS TEXT), CAST(?26 AS TEXT) UNION ALL SELECT 13, CAST(?27 AS TEXT), CAST(?28 AS TEXT) UNION ALL SELECT 14, CAST(?29 AS TEXT), CAST(?30 AS TEXT) UNION ALL SELECT 15, CAST(?31 AS TEXT), CAST(?32 AS TEXT) UNION ALL SELECT 16, CAST(?33 AS TEXT), CAST(?34 AS TEXT) UNION ALL SELECT 17, CAST(?35 AS TEXT), CAST(?36 AS TEXT) UNION ALL SELECT 18, CAST(?37 AS TEXT), CAST(?38 AS TEXT) UNION ALL SELECT 19, CAST(?39 AS TEXT), CAST(?40 AS TEXT) UNION ALL SELECT 20, CAST(?41 AS TEXT), CAST(?42 AS TEXT) UNION ALL SELECT 21, CAST(?43 AS TEXT), CAST(?44 AS TEXT) UNION ALL SELECT 22, CAST(?45 AS TEXT), CAST(?46 AS TEXT) UNION ALL SELECT 23, CAST(?47 AS TEXT), CAST(?48 AS TEXT) UNION ALL SELECT 24, CAST(?49 AS TEXT), CAST(?50 AS TEXT) UNION ALL SELECT 25, CAST(?51 AS TEXT), CAST(?52 AS TEXT) UNION ALL SELECT 26, CAST(?53 AS TEXT), CAST(?54 AS TEXT) UNION ALL SELECT 27, CAST(?55 AS TEXT), CAST(?56 AS TEXT) UNION ALL SELECT 28, CAST(?57 AS TEXT), CAST(?58 AS TEXT) UNION ALL SELECT 29, CAST(?59 AS TEXT), CAST(?60 AS TEXT) UNION ALL SELECT 30, CAST(?61 AS TEXT), CAST(?62 AS TEXT) UNION ALL SELECT 31, CAST(?63 AS TEXT), CAST(?64 AS TEXT) UNION ALL SELECT 32, CAST(?65 AS TEXT), CAST(?66 AS TEXT) UNION ALL SELECT 33, CAST(?67 AS TEXT), CAST(?68 AS TEXT) UNION ALL SELECT 34, CAST(?69 AS TEXT), CAST(?70 AS TEXT) UNION ALL SELECT 35, CAST(?71 AS TEXT), CAST(?72 AS TEXT) UNION ALL SELECT 36, CAST(?73 AS TEXT), CAST(?74 AS TEXT) UNION ALL SELECT 37, CAST(?75 AS TEXT), CAST(?76 AS TEXT) UNION ALL SELECT 38, CAST(?77 AS TEXT), CAST(?78 AS TEXT) UNION ALL SELECT 39, CAST(?79 AS TEXT), CAST(?80 AS TEXT) UNION ALL SELECT 40, CAST(?81 AS TEXT), CAST(?82 AS TEXT) UNION ALL SELECT 41, CAST(?83 AS TEXT), CAST(?84 AS TEXT) UNION ALL SELECT 42, CAST(?85 AS TEXT), CAST(?86 AS TEXT) UNION ALL SELECT 43, CAST(?87 AS TEXT), CAST(?88 AS TEXT) UNION ALL SELECT 44, CAST(?89 AS TEXT), CAST(?90 AS TEXT) UNION ALL SELECT 45, CAST(?91 AS TEXT), CAST(?92 AS TEXT) UNION ALL SELECT 46, CAST(?93 AS TEXT), CAST(?94 AS TEXT) UNION ALL SELECT 47, CAST(?95 AS TEXT), CAST(?96 AS TEXT) UNION ALL SELECT 48, CAST(?97 AS TEXT), CAST(?98 AS TEXT) UNION ALL SELECT 49, CAST(?99 AS TEXT), CAST(?100 AS TEXT) UNION ALL SELECT 50, CAST(?101 AS TEXT), CAST(?102 AS TEXT) UNION ALL SELECT 51, CAST(?103 AS TEXT), CAST(?104 AS TEXT) UNION ALL SELECT 52, CAST(?105 AS TEXT), CAST(?106 AS TEXT) UNION ALL SELECT 53, CAST(?107 AS TEXT), CAST(?108 AS TEXT) UNION ALL SELECT 54, CAST(?109 AS TEXT), CAST(?110 AS TEXT) UNION ALL SELECT 55, CAST(?111 AS TEXT), CAST(?112 AS TEXT) UNION ALL SELECT 56, CAST(?113 AS TEXT), CAST(?114 AS TEXT) UNION ALL SELECT 57, CAST(?115 AS TEXT), CAST(?116 AS TEXT) UNION ALL SELECT 58, CAST(?117 AS TEXT), CAST(?118 AS TEXT) UNION ALL SELECT 59, CAST(?119 AS TEXT), CAST(?120 AS TEXT) UNION ALL SELECT 60, CAST(?121 AS TEXT), CAST(?122 AS TEXT) UNION ALL SELECT 61, CAST(?123 AS TEXT), CAST(?124 AS TEXT) UNION ALL SELECT 62, CAST(?125 AS TEXT), CAST(?126 AS TEXT) UNION ALL SELECT 63, CAST(?127 AS TEXT), CAST(?128 AS TEXT) UNION ALL SELECT 64, CAST(?129 AS TEXT), CAST(?130 AS TEXT) UNION ALL SELECT 65, CAST(?131 AS TEXT), CAST(?132 AS TEXT) UNION ALL SELECT 66, CAST(?133 AS TEXT), CAST(?134 AS TEXT) UNION ALL SELECT 67, CAST(?135 AS TEXT), CAST(?136 AS TEXT) UNION ALL SELECT 68, CAST(?137 AS TEXT), CAST(?138 AS TEXT) UNION ALL SELECT 69, CAST(?139 AS TEXT), CAST(?140 AS TEXT) UNION ALL SELECT 70, CAST(?141 AS TEXT), CAST(?142 AS TEXT) UNION ALL SELECT 71, CAST(?143 AS TEXT), CAST(?144 AS TEXT) UNION ALL SELECT 72, CAST(?145 AS TEXT), CAST(?146 AS TEXT) UNION ALL SELECT 73, CAST(?147 AS TEXT), CAST(?148 AS TEXT) UNION ALL SELECT 74, CAST(?149 AS TEXT), CAST(?150 AS TEXT) UNION ALL SELECT 75, CAST(?151 AS TEXT), CAST(?152 AS TEXT) UNION ALL SELECT 76, CAST(?153 AS TEXT), CAST(?154 AS TEXT) UNION ALL SELECT 77, CAST(?155 AS TEXT), CAST(?156 AS TEXT) UNION ALL SELECT 78, CAST(?157 AS TEXT), CAST(?158 AS TEXT) UNION ALL SELECT 79, CAST(?159 AS TEXT), CAST(?160 AS TEXT) UNION ALL SELECT 80, CAST(?161 AS TEXT), CAST(?162 AS TEXT) UNION ALL SELECT 81, CAST(?163 AS TEXT), CAST(?164 AS TEXT) UNION ALL SELECT 82, CAST(?165 AS TEXT), CAST(?166 AS TEXT) UNION ALL SELECT 83, CAST(?167 AS TEXT), CAST(?168 AS TEXT) UNION ALL SELECT 84, CAST(?169 AS TEXT), CAST(?170 AS TEXT) UNION ALL SELECT 85, CAST(?171 AS TEXT), CAST(?172 AS TEXT) UNION ALL SELECT 86, CAST(?173 AS TEXT), CAST(?174 AS TEXT) UNION ALL SELECT 87, CAST(?175 AS TEXT), CAST(?176 AS TEXT) UNION ALL SELECT 88, CAST(?177 AS TEXT), CAST(?178 AS TEXT) UNION ALL SELECT 89, CAST(?179 AS TEXT), CAST(?180 AS TEXT) UNION ALL SELECT 90, CAST(?181 AS TEXT), CAST(?182 AS TEXT) UNION ALL SELECT 91, CAST(?183 AS TEXT), CAST(?184 AS TEXT) UNION ALL SELECT 92, CAST(?185 AS TEXT), CAST(?186 AS TEXT) UNION ALL SELECT 93, CAST(?187 AS TEXT), CAST(?188 AS TEXT) UNION ALL SELECT 94, CAST(?189 AS TEXT), CAST(?190 AS TEXT) UNION ALL SELECT 95, CAST(?191 AS TEXT), CAST(?192 AS TEXT) UNION ALL SELECT 96, CAST(?193 AS TEXT), CAST(?194 AS TEXT) UNION ALL SELECT 97, CAST(?195 AS TEXT), CAST(?196 AS TEXT) UNION ALL SELECT 98, CAST(?197 AS TEXT), CAST(?198 AS TEXT) UNION ALL SELECT 99, CAST(?199 AS TEXT), CAST(?200 AS TEXT) UNION ALL SELECT 100, CAST(?201 AS TEXT), CAST(?202 AS TEXT) UNION ALL SELECT 101, CAST(?203 AS TEXT), CAST(?204 AS TEXT) UNION ALL SELECT 102, CAST(?205 AS TEXT), CAST(?206 AS TEXT) UNION ALL SELECT 103, CAST(?207 AS TEXT), CAST(?208 AS TEXT) UNION ALL SELECT 104, CAST(?209 AS TEXT), CAST(?210 AS TEXT) UNION ALL SELECT 105, CAST(?211 AS TEXT), CAST(?212 AS TEXT) UNION ALL SELECT 106, CAST(?213 AS TEXT), CAST(?214 AS TEXT) UNION ALL SELECT 107, CAST(?215 AS TEXT), CAST(?216 AS TEXT) UNION ALL SELECT 108, CAST(?217 AS TEXT), CAST(?218 AS TEXT) UNION ALL SELECT 109, CAST(?219 AS TEXT), CAST(?220 AS TEXT) UNION ALL SELECT 110, CAST(?221 AS TEXT), CAST(?222 AS TEXT) UNION ALL SELECT 111, CAST(?223 AS TEXT), CAST(?224 AS TEXT) UNION ALL SELECT 112, CAST(?225 AS TEXT), CAST(?226 AS TEXT) UNION ALL SELECT 113, CAST(?227 AS TEXT), CAST(?228 AS TEXT) UNION ALL SELECT 114, CAST(?229 AS TEXT), CAST(?230 AS TEXT) UNION ALL SELECT 115, CAST(?231 AS TEXT), CAST(?232 AS TEXT) UNION ALL SELECT 116, CAST(?233 AS TEXT), CAST(?234 AS TEXT) UNION ALL SELECT 117, CAST(?235 AS TEXT), CAST(?236 AS TEXT) UNION ALL SELECT 118, CAST(?237 AS TEXT), CAST(?238 AS TEXT) UNION ALL SELECT 119, CAST(?239 AS TEXT), CAST(?240 AS TEXT) UNION ALL SELECT 120, CAST(?241 AS TEXT), CAST(?242 AS TEXT) UNION ALL SELECT 121, CAST(?243 AS TEXT), CAST(?244 AS TEXT) UNION ALL SELECT 122, CAST(?245 AS TEXT), CAST(?246 AS TEXT) UNION ALL SELECT 123, CAST(?247 AS TEXT), CAST(?248 AS TEXT) UNION ALL SELECT 124, CAST(?249 AS TEXT), CAST(?250 AS TEXT) UNION ALL SELECT 125, CAST(?251 AS TEXT), CAST(?252 AS TEXT) UNION ALL SELECT 126, CAST(?253 AS TEXT), CAST(?254 AS TEXT) UNION ALL SELECT 127, CAST(?255 AS TEXT), CAST(?256 AS TEXT)) AS c
;;
SELECT c.n, (SELECT count(*) FROM mvtMaestro AS e WHERE e.descdocu=c.k1 AND e.numedocu=c.k2 AND e.tipoAsiento='P'), (SELECT iop FROM mvtOrdenPago WHERE numeDocu=c.k2 AND coalesce(descdocu, c.k1)=c.k1 ORDER BY iop LIMIT 1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT) UNION ALL SELECT 2, CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 3, CAST(?7 AS TEXT), CAST(?8 AS TEXT) UNION ALL SELECT 4, CAST(?9 AS TEXT), CAST(?10 AS TEXT) UNION ALL SELECT 5, CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 6, CAST(?13 AS TEXT), CAST(?14 AS TEXT) UNION ALL SELECT 7, CAST(?15 AS TEXT), CAST(?16 AS TEXT) UNION ALL SELECT 8, CAST(?17 AS TEXT), CAST(?18 AS TEXT) UNION ALL SELECT 9, CAST(?19 AS TEXT), CAST(?20 AS TEXT) UNION ALL SELECT 10, CAST(?21 AS TEXT), CAST(?22 AS TEXT) UNION ALL SELECT 11, CAST(?23 AS TEXT), CAST(?24 AS TEXT) UNION ALL SELECT 12, CAST(?25 AS TEXT), CAST(?26 AS TEXT) UNION ALL SELECT 13, CAST(?27 AS TEXT), CAST(?28 AS TEXT) UNION ALL SELECT 14, CAST(?29 AS TEXT), CAST(?30 AS TEXT) UNION ALL SELECT 15, CAST(?31 AS TEXT), CAST(?32 AS TEXT) UNION ALL SELECT 16, CAST(?33 AS TEXT), CAST(?34 AS TEXT) UNION ALL SELECT 17, CAST(?35 AS TEXT), CAST(?36 AS TEXT) UNION ALL SELECT 18, CAST(?37 AS TEXT), CAST(?38 AS TEXT) UNION ALL SELECT 19, CAST(?39 AS TEXT), CAST(?40 AS TEXT) UNION ALL SELECT 20, CAST(?41 AS TEXT), CAST(?42 AS TEXT) UNION ALL SELECT 21, CAST(?43 AS TEXT), CAST(?44 AS TEXT) UNION ALL SELECT 22, CAST(?45 AS TEXT), CAST(?46 AS TEXT) UNION ALL SELECT 23, CAST(?47 AS TEXT), CAST(?48 AS TEXT) UNION ALL SELECT 24, CAST(?49 AS TEXT), CAST(?50 AS TEXT) UNION ALL SELECT 25, CAST(?51 AS TEXT), CAST(?52 AS TEXT) UNION ALL SELECT 26, CAST(?53 AS TEXT), CAST(?54 AS TEXT) UNION ALL SELECT 27, CAST(?55 AS TEXT), CAST(?56 AS TEXT) UNION ALL SELECT 28, CAST(?57 AS TEXT), CAST(?58 AS TEXT) UNION ALL SELECT 29, CAST(?59 AS TEXT), CAST(?60 AS TEXT) UNION ALL SELECT 30, CAST(?61 AS TEXT), CAST(?62 AS TEXT) UNION ALL SELECT 31, CAST(?63 AS TEXT), CAST(?64 AS TEXT) UNION ALL SELECT 32, CAST(?65 AS TEXT), CAST(?66 AS TEXT) UNION ALL SELECT 33, CAST(?67 AS TEXT), CAST(?68 AS TEXT) UNION ALL SELECT 34, CAST(?69 AS TEXT), CAST(?70 AS TEXT) UNION ALL SELECT 35, CAST(?71 AS TEXT), CAST(?72 AS TEXT) UNION ALL SELECT 36, CAST(?73 AS TEXT), CAST(?74 AS TEXT) UNION ALL SELECT 37, CAST(?75 AS TEXT), CAST(?76 AS TEXT) UNION ALL SELECT 38, CAST(?77 AS TEXT), CAST(?78 AS TEXT) UNION ALL SELECT 39, CAST(?79 AS TEXT), CAST(?80 AS TEXT) UNION ALL SELECT 40, CAST(?81 AS TEXT), CAST(?82 AS TEXT) UNION ALL SELECT 41, CAST(?83 AS TEXT), CAST(?84 AS TEXT) UNION ALL SELECT 42, CAST(?85 AS TEXT), CAST(?86 AS TEXT) UNION ALL SELECT 43, CAST(?87 AS TEXT), CAST(?88 AS TEXT) UNION ALL SELECT 44, CAST(?89 AS TEXT), CAST(?90 AS TEXT) UNION ALL SELECT 45, CAST(?91 AS TEXT), CAST(?92 AS TEXT) UNION ALL SELECT 46, CAST(?93 AS TEXT), CAST(?94 AS TEXT) UNION ALL SELECT 47, CAST(?95 AS TEXT), CAST(?96 AS TEXT) UNION ALL SELECT 48, CAST(?97 AS TEXT), CAST(?98 AS TEXT) UNION ALL SELECT 49, CAST(?99 AS TEXT), CAST(?100 AS TEXT) UNION ALL SELECT 50, CAST(?101 AS TEXT), CAST(?102 AS TEXT) UNION ALL SELECT 51, CAST(?103 AS TEXT), CAST(?104 AS TEXT) UNION ALL SELECT 52, CAST(?105 AS TEXT), CAST(?106 AS TEXT) UNION ALL SELECT 53, CAST(?107 AS TEXT), CAST(?108 AS TEXT) UNION ALL SELECT 54, CAST(?109 AS TEXT), CAST(?110 AS TEXT) UNION ALL SELECT 55, CAST(?111 AS TEXT), CAST(?112 AS TEXT) UNION ALL SELECT 56, CAST(?113 AS TEXT), CAST(?114 AS TEXT) UNION ALL SELECT 57, CAST(?115 AS TEXT), CAST(?116 AS TEXT) UNION ALL SELECT 58, CAST(?117 AS TEXT), CAST(?118 AS TEXT) UNION ALL SELECT 59, CAST(?119 AS TEXT), CAST(?120 AS TEXT) UNION ALL SELECT 60, CAST(?121 AS TEXT), CAST(?122 AS TEXT) UNION ALL SELECT 61, CAST(?123 AS TEXT), CAST(?124 AS TEXT) UNION ALL SELECT 62, CAST(?125 AS TEXT), CAST(?126 AS TEXT) UNION ALL SELECT 63, CAST(?127 AS TEXT), CAST(?128 AS TEXT)) AS c
;;
SELECT c.n, (SELECT count(*) FROM mvtMaestro AS e WHERE e.descdocu=c.k1 AND e.numedocu=c.k2 AND e.tipoAsiento='P'), (SELECT iop FROM mvtOrdenPago WHERE numeDocu=c.k2 AND coalesce(descdocu, c.k1)=c.k1 ORDER BY iop LIMIT 1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT) UNION ALL SELECT 2, CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 3, CAST(?7 AS TEXT), CAST(?8 AS TEXT)) AS c
;;
SELECT c.n, (SELECT count(*) FROM mvtMaestro AS e WHERE e.descdocu=c.k1 AND e.numedocu=c.k2 AND e.tipoAsiento='P'), (SELECT iop FROM mvtOrdenPago WHERE numeDocu=c.k2 AND coalesce(descdocu, c.k1)=c.k1 ORDER BY iop LIMIT 1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT)) AS c
;;
SELECT c.n, (SELECT sum(encentavos(egreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(ingreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(valor)) FROM certDispRubros WHERE rubroPptal=c.k1), (SELECT sum(encentavos(cdp.valor)) FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=c.k1 AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)), (SELECT sum(encentavos(valor)) FROM reintegros WHERE rubro=c.k1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1 UNION ALL SELECT 1, CAST(?2 AS TEXT) UNION ALL SELECT 2, CAST(?3 AS TEXT) UNION ALL SELECT 3, CAST(?4 AS TEXT) UNION ALL SELECT 4, CAST(?5 AS TEXT) UNION ALL SELECT 5, CAST(?6 AS TEXT) UNION ALL SELECT 6, CAST(?7 AS TEXT) UNION ALL SELECT 7, CAST(?8 AS TEXT) UNION ALL SELECT 8, CAST(?9 AS TEXT) UNION ALL SELECT 9, CAST(?10 AS TEXT) UNION ALL SELECT 10, CAST(?11 AS TEXT) UNION ALL SELECT 11, CAST(?12 AS TEXT) UNION ALL SELECT 12, CAST(?13 AS TEXT) UNION ALL SELECT 13, CAST(?14 AS TEXT) UNION ALL SELECT 14, CAST(?15 AS TEXT) UNION ALL SELECT 15, CAST(?16 AS TEXT) UNION ALL SELECT 16, CAST(?17 AS TEXT) UNION ALL SELECT 17, CAST(?18 AS TEXT) UNION ALL SELECT 18, CAST(?19 AS TEXT) UNION ALL SELECT 19, CAST(?20 AS TEXT) UNION ALL SELECT 20, CAST(?21 AS TEXT) UNION ALL SELECT 21, CAST(?22 AS TEXT) UNION ALL SELECT 22, CAST(?23 AS TEXT) UNION ALL SELECT 23, CAST(?24 AS TEXT) UNION ALL SELECT 24, CAST(?25 AS TEXT) UNION ALL SELECT 25, CAST(?26 AS TEXT) UNION ALL SELECT 26, CAST(?27 AS TEXT) UNION ALL SELECT 27, CAST(?28 AS TEXT) UNION ALL SELECT 28, CAST(?29 AS TEXT) UNION ALL SELECT 29, CAST(?30 AS TEXT) UNION ALL SELECT 30, CAST(?31 AS TEXT) UNION ALL SELECT 31, CAST(?32 AS TEXT) UNION ALL SELECT 32, CAST(?33 AS TEXT) UNION ALL SELECT 33, CAST(?34 AS TEXT) UNION ALL SELECT 34, CAST(?35 AS TEXT) UNION ALL SELECT 35, CAST(?36 AS TEXT) UNION ALL SELECT 36, CAST(?37 AS TEXT) UNION ALL SELECT 37, CAST(?38 AS TEXT) UNION ALL SELECT 38, CAST(?39 AS TEXT) UNION ALL SELECT 39, CAST(?40 AS TEXT) UNION ALL SELECT 40, CAST(?41 AS TEXT) UNION ALL SELECT 41, CAST(?42 AS TEXT) UNION ALL SELECT 42, CAST(?43 AS TEXT) UNION ALL SELECT 43, CAST(?44 AS TEXT) UNION ALL SELECT 44, CAST(?45 AS TEXT) UNION ALL SELECT 45, CAST(?46 AS TEXT) UNION ALL SELECT 46, CAST(?47 AS TEXT) UNION ALL SELECT 47, CAST(?48 AS TEXT) UNION ALL SELECT 48, CAST(?49 AS TEXT) UNION ALL SELECT 49, CAST(?50 AS TEXT) UNION ALL SELECT 50, CAST(?51 AS TEXT) UNION ALL SELECT 51, CAST(?52 AS TEXT) UNION ALL SELECT 52, CAST(?53 AS TEXT) UNION ALL SELECT 53, CAST(?54 AS TEXT) UNION ALL SELECT 54, CAST(?55 AS TEXT) UNION ALL SELECT 55, CAST(?56 AS TEXT) UNION ALL SELECT 56, CAST(?57 AS TEXT) UNION ALL SELECT 57, CAST(?58 AS TEXT) UNION ALL SELECT 58, CAST(?59 AS TEXT) UNION ALL SELECT 59, CAST(?60 AS TEXT) UNION ALL SELECT 60, CAST(?61 AS TEXT) UNION ALL SELECT 61, CAST(?62 AS TEXT) UNION ALL SELECT 62, CAST(?63 AS TEXT) UNION ALL SELECT 63, CAST(?64 AS TEXT) UNION ALL SELECT 64, CAST(?65 AS TEXT) UNION ALL SELECT 65, CAST(?66 AS TEXT) UNION ALL SELECT 66, CAST(?67 AS TEXT) UNION ALL SELECT 67, CAST(?68 AS TEXT) UNION ALL SELECT 68, CAST(?69 AS TEXT) UNION ALL SELECT 69, CAST(?70 AS TEXT) UNION ALL SELECT 70, CAST(?71 AS TEXT) UNION ALL SELECT 71, CAST(?72 AS TEXT) UNION ALL SELECT 72, CAST(?73 AS TEXT) UNION ALL SELECT 73, CAST(?74 AS TEXT) UNION ALL SELECT 74, CAST(?75 AS TEXT) UNION ALL SELECT 75, CAST(?76 AS TEXT) UNION ALL SELECT 76, CAST(?77 AS TEXT) UNION ALL SELECT 77, CAST(?78 AS TEXT) UNION ALL SELECT 78, CAST(?79 AS TEXT) UNION ALL SELECT 79, CAST(?80 AS TEXT) UNION ALL SELECT 80, CAST(?81 AS TEXT) UNION ALL SELECT 81, CAST(?82 AS TEXT) UNION ALL SELECT 82, CAST(?83 AS TEXT) UNION ALL SELECT 83, CAST(?84 AS TEXT) UNION ALL SELECT 84, CAST(?85 AS TEXT) UNION ALL SELECT 85, CAST(?86 AS TEXT) UNION ALL SELECT 86, CAST(?87 AS TEXT) UNION ALL SELECT 87, CAST(?88 AS TEXT) UNION ALL SELECT 88, CAST(?89 AS TEXT) UNION ALL SELECT 89, CAST(?90 AS TEXT) UNION ALL SELECT 90, CAST(?91 AS TEXT) UNION ALL SELECT 91, CAST(?92 AS TEXT) UNION ALL SELECT 92, CAST(?93 AS TEXT) UNION ALL SELECT 93, CAST(?94 AS TEXT) UNION ALL SELECT 94, CAST(?95 AS TEXT) UNION ALL SELECT 95, CAST(?96 AS TEXT) UNION ALL SELECT 96, CAST(?97 AS TEXT) UNION ALL SELECT 97, CAST(?98 AS TEXT) UNION ALL SELECT 98, CAST(?99 AS TEXT) UNION ALL SELECT 99, CAST(?100 AS TEXT) UNION ALL SELECT 100, CAST(?101 AS TEXT) UNION ALL SELECT 101, CAST(?102 AS TEXT) UNION ALL SELECT 102, CAST(?103 AS TEXT) UNION ALL SELECT 103, CAST(?104 AS TEXT) UNION ALL SELECT 104, CAST(?105 AS TEXT) UNION ALL SELECT 105, CAST(?106 AS TEXT) UNION ALL SELECT 106, CAST(?107 AS TEXT) UNION ALL SELECT 107, CAST(?108 AS TEXT) UNION ALL SELECT 108, CAST(?109 AS TEXT) UNION ALL SELECT 109, CAST(?110 AS TEXT) UNION ALL SELECT 110, CAST(?111 AS TEXT) UNION ALL SELECT 111, CAST(?112 AS TEXT) UNION ALL SELECT 112, CAST(?113 AS TEXT) UNION ALL SELECT 113, CAST(?114 AS TEXT) UNION ALL SELECT 114, CAST(?115 AS TEXT) UNION ALL SELECT 115, CAST(?116 AS TEXT) UNION ALL SELECT 116, CAST(?117 AS TEXT) UNION ALL SELECT 117, CAST(?118 AS TEXT) UNION ALL SELECT 118, CAST(?119 AS TEXT) UNION ALL SELECT 119, CAST(?120 AS TEXT) UNION ALL SELECT 120, CAST(?121 AS TEXT) UNION ALL SELECT 121, CAST(?122 AS TEXT) UNION ALL SELECT 122, CAST(?123 AS TEXT) UNION ALL SELECT 123, CAST(?124 AS TEXT) UNION ALL SELECT 124, CAST(?125 AS TEXT) UNION ALL SELECT 125, CAST(?126 AS TEXT) UNION ALL SELECT 126, CAST(?127 AS TEXT) UNION ALL SELECT 127, CAST(?128 AS TEXT) UNION ALL SELECT 128, CAST(?129 AS TEXT) UNION ALL SELECT 129, CAST(?130 AS TEXT) UNION ALL SELECT 130, CAST(?131 AS TEXT) UNION ALL SELECT 131, CAST(?132 AS TEXT) UNION ALL SELECT 132, CAST(?133 AS TEXT) UNION ALL SELECT 133, CAST(?134 AS TEXT) UNION ALL SELECT 134, CAST(?135 AS TEXT) UNION ALL SELECT 135, CAST(?136 AS TEXT) UNION ALL SELECT 136, CAST(?137 AS TEXT) UNION ALL SELECT 137, CAST(?138 AS TEXT) UNION ALL SELECT 138, CAST(?139 AS TEXT) UNION ALL SELECT 139, CAST(?140 AS TEXT) UNION ALL SELECT 140, CAST(?141 AS TEXT) UNION ALL SELECT 141, CAST(?142 AS TEXT) UNION ALL SELECT 142, CAST(?143 AS TEXT) UNION ALL SELECT 143, CAST(?144 AS TEXT) UNION ALL SELECT 144, CAST(?145 AS TEXT) UNION ALL SELECT 145, CAST(?146 AS TEXT) UNION ALL SELECT 146, CAST(?147 AS TEXT) UNION ALL SELECT 147, CAST(?148 AS TEXT) UNION ALL SELECT 148, CAST(?149 AS TEXT) UNION ALL SELECT 149, CAST(?150 AS TEXT) UNION ALL SELECT 150, CAST(?151 AS TEXT) UNION ALL SELECT 151, CAST(?152 AS TEXT) UNION ALL SELECT 152, CAST(?153 AS TEXT) UNION ALL SELECT 153, CAST(?154 AS TEXT) UNION ALL SELECT 154, CAST(?155 AS TEXT) UNION ALL SELECT 155, CAST(?156 AS TEXT) UNION ALL SELECT 156, CAST(?157 AS TEXT) UNION ALL SELECT 157, CAST(?158 AS TEXT) UNION ALL SELECT 158, CAST(?159 AS TEXT) UNION ALL SELECT 159, CAST(?160 AS TEXT) UNION ALL SELECT 160, CAST(?161 AS TEXT) UNION ALL SELECT 161, CAST(?162 AS TEXT) UNION ALL SELECT 162, CAST(?163 AS TEXT) UNION ALL SELECT 163, CAST(?164 AS TEXT) UNION ALL SELECT 164, CAST(?165 AS TEXT) UNION ALL SELECT 165, CAST(?166 AS TEXT) UNION ALL SELECT 166, CAST(?167 AS TEXT) UNION ALL SELECT 167, CAST(?168 AS TEXT) UNION ALL SELECT 168, CAST(?169 AS TEXT) UNION ALL SELECT 169, CAST(?170 AS TEXT) UNION ALL SELECT 170, CAST(?171 AS TEXT) UNION ALL SELECT 171, CAST(?172 AS TEXT) UNION ALL SELECT 172, CAST(?173 AS TEXT) UNION ALL SELECT 173, CAST(?174 AS TEXT) UNION ALL SELECT 174, CAST(?175 AS TEXT) UNION ALL SELECT 175, CAST(?176 AS TEXT) UNION ALL SELECT 176, CAST(?177 AS TEXT) UNION ALL SELECT 177, CAST(?178 AS TEXT) UNION ALL SELECT 178, CAST(?179 AS TEXT) UNION ALL SELECT 179, CAST(?180 AS TEXT) UNION ALL SELECT 180, CAST(?181 AS TEXT) UNION ALL SELECT 181, CAST(?182 AS TEXT) UNION ALL SELECT 182, CAST(?183 AS TEXT) UNION ALL SELECT 183, CAST(?184 AS TEXT) UNION ALL SELECT 184, CAST(?185 AS TEXT) UNION ALL SELECT 185, CAST(?186 AS TEXT) UNION ALL SELECT 186, CAST(?187 AS TEXT) UNION ALL SELECT 187, CAST(?188 AS TEXT) UNION ALL SELECT 188, CAST(?189 AS TEXT) UNION ALL SELECT 189, CAST(?190 AS TEXT) UNION ALL SELECT 190, CAST(?191 AS TEXT) UNION ALL SELECT 191, CAST(?192 AS TEXT) UNION ALL SELECT 192, CAST(?193 AS TEXT) UNION ALL SELECT 193, CAST(?194 AS TEXT) UNION ALL SELECT 194, CAST(?195 AS TEXT) UNION ALL SELECT 195, CAST(?196 AS TEXT) UNION ALL SELECT 196, CAST(?197 AS TEXT) UNION ALL SELECT 197, CAST(?198 AS TEXT) UNION ALL SELECT 198, CAST(?199 AS TEXT) UNION ALL SELECT 199, CAST(?200 AS TEXT) UNION ALL SELECT 200, CAST(?201 AS TEXT) UNION ALL SELECT 201, CAST(?202 AS TEXT) UNION ALL SELECT 202, CAST(?203 AS TEXT) UNION ALL SELECT 203, CAST(?204 AS TEXT) UNION ALL SELECT 204, CAST(?205 AS TEXT) UNION ALL SELECT 205, CAST(?206 AS TEXT) UNION ALL SELECT 206, CAST(?207 AS TEXT) UNION ALL SELECT 207, CAST(?208 AS TEXT) UNION ALL SELECT 208, CAST(?209 AS TEXT) UNION ALL SELECT 209, CAST(?210 AS TEXT) UNION ALL SELECT 210, CAST(?211 AS TEXT) UNION ALL SELECT 211, CAST(?212 AS TEXT) UNION ALL SELECT 212, CAST(?213 AS TEXT) UNION ALL SELECT 213, CAST(?214 AS TEXT) UNION ALL SELECT 214, CAST(?215 AS TEXT) UNION ALL SELECT 215, CAST(?216 AS TEXT) UNION ALL SELECT 216, CAST(?217 AS TEXT) UNION ALL SELECT 217, CAST(?218 AS TEXT) UNION ALL SELECT 218, CAST(?219 AS TEXT) UNION ALL SELECT 219, CAST(?220 AS TEXT) UNION ALL SELECT 220, CAST(?221 AS TEXT) UNION ALL SELECT 221, CAST(?222 AS TEXT) UNION ALL SELECT 222, CAST(?223 AS TEXT) UNION ALL SELECT 223, CAST(?224 AS TEXT) UNION ALL SELECT 224, CAST(?225 AS TEXT) UNION ALL SELECT 225, CAST(?226 AS TEXT) UNION ALL SELECT 226, CAST(?227 AS TEXT) UNION ALL SELECT 227, CAST(?228 AS TEXT) UNION ALL SELECT 228, CAST(?229 AS TEXT) UNION ALL SELECT 229, CAST(?230 AS TEXT) UNION ALL SELECT 230, CAST(?231 AS TEXT) UNION ALL SELECT 231, CAST(?232 AS TEXT) UNION ALL SELECT 232, CAST(?233 AS TEXT) UNION ALL SELECT 233, CAST(?234 AS TEXT) UNION ALL SELECT 234, CAST(?235 AS TEXT) UNION ALL SELECT 235, CAST(?236 AS TEXT) UNION ALL SELECT 236, CAST(?237 AS TEXT) UNION ALL SELECT 237, CAST(?238 AS TEXT) UNION ALL SELECT 238, CAST(?239 AS TEXT) UNION ALL SELECT 239, CAST(?240 AS TEXT) UNION ALL SELECT 240, CAST(?241 AS TEXT) UNION ALL SELECT 241, CAST(?242 AS TEXT) UNION ALL SELECT 242, CAST(?243 AS TEXT) UNION ALL SELECT 243, CAST(?244 AS TEXT) UNION ALL SELECT 244, CAST(?245 AS TEXT) UNION ALL SELECT 245, CAST(?246 AS TEXT) UNION ALL SELECT 246, CAST(?247 AS TEXT) UNION ALL SELECT 247, CAST(?248 AS TEXT) UNION ALL SELECT 248, CAST(?249 AS TEXT) UNION ALL SELECT 249, CAST(?250 AS TEXT) UNION ALL SELECT 250, CAST(?251 AS TEXT) UNION ALL SELECT 251, CAST(?252 AS TEXT) UNION ALL SELECT 252, CAST(?253 AS TEXT) UNION ALL SELECT 253, CAST(?254 AS TEXT) UNION ALL SELECT 254, CAST(?255 AS TEXT) UNION ALL SELECT 255, CAST(?256 AS TEXT)) AS c
;;
SELECT c.n, (SELECT sum(encentavos(egreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(ingreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(valor)) FROM certDispRubros WHERE rubroPptal=c.k1), (SELECT sum(encentavos(cdp.valor)) FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=c.k1 AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)), (SELECT sum(encentavos(valor)) FROM reintegros WHERE rubro=c.k1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1 UNION ALL SELECT 1, CAST(?2 AS TEXT) UNION ALL SELECT 2, CAST(?3 AS TEXT) UNION ALL SELECT 3, CAST(?4 AS TEXT) UNION ALL SELECT 4, CAST(?5 AS TEXT) UNION ALL SELECT 5, CAST(?6 AS TEXT) UNION ALL SELECT 6, CAST(?7 AS TEXT) UNION ALL SELECT 7, CAST(?8 AS TEXT) UNION ALL SELECT 8, CAST(?9 AS TEXT) UNION ALL SELECT 9, CAST(?10 AS TEXT) UNION ALL SELECT 10, CAST(?11 AS TEXT) UNION ALL SELECT 11, CAST(?12 AS TEXT) UNION ALL SELECT 12, CAST(?13 AS TEXT) UNION ALL SELECT 13, CAST(?14 AS TEXT) UNION ALL SELECT 14, CAST(?15 AS TEXT) UNION ALL SELECT 15, CAST(?16 AS TEXT) UNION ALL SELECT 16, CAST(?17 AS TEXT) UNION ALL SELECT 17, CAST(?18 AS TEXT) UNION ALL SELECT 18, CAST(?19 AS TEXT) UNION ALL SELECT 19, CAST(?20 AS TEXT) UNION ALL SELECT 20, CAST(?21 AS TEXT) UNION ALL SELECT 21, CAST(?22 AS TEXT) UNION ALL SELECT 22, CAST(?23 AS TEXT) UNION ALL SELECT 23, CAST(?24 AS TEXT) UNION ALL SELECT 24, CAST(?25 AS TEXT) UNION ALL SELECT 25, CAST(?26 AS TEXT) UNION ALL SELECT 26, CAST(?27 AS TEXT) UNION ALL SELECT 27, CAST(?28 AS TEXT) UNION ALL SELECT 28, CAST(?29 AS TEXT) UNION ALL SELECT 29, CAST(?30 AS TEXT) UNION ALL SELECT 30, CAST(?31 AS TEXT) UNION ALL SELECT 31, CAST(?32 AS TEXT) UNION ALL SELECT 32, CAST(?33 AS TEXT) UNION ALL SELECT 33, CAST(?34 AS TEXT) UNION ALL SELECT 34, CAST(?35 AS TEXT) UNION ALL SELECT 35, CAST(?36 AS TEXT) UNION ALL SELECT 36, CAST(?37 AS TEXT) UNION ALL SELECT 37, CAST(?38 AS TEXT) UNION ALL SELECT 38, CAST(?39 AS TEXT) UNION ALL SELECT 39, CAST(?40 AS TEXT) UNION ALL SELECT 40, CAST(?41 AS TEXT) UNION ALL SELECT 41, CAST(?42 AS TEXT) UNION ALL SELECT 42, CAST(?43 AS TEXT) UNION ALL SELECT 43, CAST(?44 AS TEXT) UNION ALL SELECT 44, CAST(?45 AS TEXT) UNION ALL SELECT 45, CAST(?46 AS TEXT) UNION ALL SELECT 46, CAST(?47 AS TEXT) UNION ALL SELECT 47, CAST(?48 AS TEXT) UNION ALL SELECT 48, CAST(?49 AS TEXT) UNION ALL SELECT 49, CAST(?50 AS TEXT) UNION ALL SELECT 50, CAST(?51 AS TEXT) UNION ALL SELECT 51, CAST(?52 AS TEXT) UNION ALL SELECT 52, CAST(?53 AS TEXT) UNION ALL SELECT 53, CAST(?54 AS TEXT) UNION ALL SELECT 54, CAST(?55 AS TEXT) UNION ALL SELECT 55, CAST(?56 AS TEXT) UNION ALL SELECT 56, CAST(?57 AS TEXT) UNION ALL SELECT 57, CAST(?58 AS TEXT) UNION ALL SELECT 58, CAST(?59 AS TEXT) UNION ALL SELECT 59, CAST(?60 AS TEXT) UNION ALL SELECT 60, CAST(?61 AS TEXT) UNION ALL SELECT 61, CAST(?62 AS TEXT) UNION ALL SELECT 62, CAST(?63 AS TEXT) UNION ALL SELECT 63, CAST(?64 AS TEXT)) AS c
;;
SELECT c.n, (SELECT sum(encentavos(egreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(ingreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(valor)) FROM certDispRubros WHERE rubroPptal=c.k1), (SELECT sum(encentavos(cdp.valor)) FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=c.k1 AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)), (SELECT sum(encentavos(valor)) FROM reintegros WHERE rubro=c.k1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1 UNION ALL SELECT 1, CAST(?2 AS TEXT) UNION ALL SELECT 2, CAST(?3 AS TEXT) UNION ALL SELECT 3, CAST(?4 AS TEXT) UNION ALL SELECT 4, CAST(?5 AS TEXT) UNION ALL SELECT 5, CAST(?6 AS TEXT) UNION ALL SELECT 6, CAST(?7 AS TEXT) UNION ALL SELECT 7, CAST(?8 AS TEXT) UNION ALL SELECT 8, CAST(?9 AS TEXT) UNION ALL SELECT 9, CAST(?10 AS TEXT) UNION ALL SELECT 10, CAST(?11 AS TEXT) UNION ALL SELECT 11, CAST(?12 AS TEXT) UNION ALL SELECT 12, CAST(?13 AS TEXT) UNION ALL SELECT 13, CAST(?14 AS TEXT) UNION ALL SELECT 14, CAST(?15 AS TEXT) UNION ALL SELECT 15, CAST(?16 AS TEXT) UNION ALL SELECT 16, CAST(?17 AS TEXT) UNION ALL SELECT 17, CAST(?18 AS TEXT) UNION ALL SELECT 18, CAST(?19 AS TEXT) UNION ALL SELECT 19, CAST(?20 AS TEXT) UNION ALL SELECT 20, CAST(?21 AS TEXT) UNION ALL SELECT 21, CAST(?22 AS TEXT) UNION ALL SELECT 22, CAST(?23 AS TEXT) UNION ALL SELECT 23, CAST(?24 AS TEXT) UNION ALL SELECT 24, CAST(?25 AS TEXT) UNION ALL SELECT 25, CAST(?26 AS TEXT) UNION ALL SELECT 26, CAST(?27 AS TEXT) UNION ALL SELECT 27, CAST(?28 AS TEXT) UNION ALL SELECT 28, CAST(?29 AS TEXT) UNION ALL SELECT 29, CAST(?30 AS TEXT) UNION ALL SELECT 30, CAST(?31 AS TEXT) UNION ALL SELECT 31, CAST(?32 AS TEXT)) AS c
;;
SELECT c.n, (SELECT sum(encentavos(egreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(ingreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(valor)) FROM certDispRubros WHERE rubroPptal=c.k1), (SELECT sum(encentavos(cdp.valor)) FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=c.k1 AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)), (SELECT sum(encentavos(valor)) FROM reintegros WHERE rubro=c.k1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1 UNION ALL SELECT 1, CAST(?2 AS TEXT) UNION ALL SELECT 2, CAST(?3 AS TEXT) UNION ALL SELECT 3, CAST(?4 AS TEXT) UNION ALL SELECT 4, CAST(?5 AS TEXT) UNION ALL SELECT 5, CAST(?6 AS TEXT) UNION ALL SELECT 6, CAST(?7 AS TEXT) UNION ALL SELECT 7, CAST(?8 AS TEXT)) AS c
;;
SELECT c.n, (SELECT sum(encentavos(egreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(ingreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(valor)) FROM certDispRubros WHERE rubroPptal=c.k1), (SELECT sum(encentavos(cdp.valor)) FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=c.k1 AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)), (SELECT sum(encentavos(valor)) FROM reintegros WHERE rubro=c.k1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1 UNION ALL SELECT 1, CAST(?2 AS TEXT) UNION ALL SELECT 2, CAST(?3 AS TEXT) UNION ALL SELECT 3, CAST(?4 AS TEXT)) AS c
;;
SELECT c.n, (SELECT sum(encentavos(egreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(ingreso)) FROM mvtPptal WHERE iCuenta=c.k1 AND tipoCuenta='E'), (SELECT sum(encentavos(valor)) FROM certDispRubros WHERE rubroPptal=c.k1), (SELECT sum(encentavos(cdp.valor)) FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=c.k1 AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)), (SELECT sum(encentavos(valor)) FROM reintegros WHERE rubro=c.k1) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1 UNION ALL SELECT 1, CAST(?2 AS TEXT)) AS c
;;
select c.n, case when exists (select 1 from PlPpto where tipoCuenta=c.k1 and icuenta like c.k2 escape '\' and icuenta<>c.k3) then 0 else 1 end, case when exists (select 1 from PlPpto where icuenta=c.k3 and tipoCuenta=c.k1) then 1 else 0 end from (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2, CAST(?3 AS TEXT) AS k3 UNION ALL SELECT 1, CAST(?4 AS TEXT), CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 2, CAST(?7 AS TEXT), CAST(?8 AS TEXT), CAST(?9 AS TEXT) UNION ALL SELECT 3, CAST(?10 AS TEXT), CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 4, CAST(?13 AS TEXT), CAST(?14 AS TEXT), CAST(?15 AS TEXT) UNION ALL SELECT 5, CAST(?16 AS TEXT), CAST(?17 AS TEXT), CAST(?18 AS TEXT) UNION ALL SELECT 6, CAST(?19 AS TEXT), CAST(?20 AS TEXT), CAST(?21 AS TEXT) UNION ALL SELECT 7, CAST(?22 AS TEXT), CAST(?23 AS TEXT), CAST(?24 AS TEXT) UNION ALL SELECT 8, CAST(?25 AS TEXT), CAST(?26 AS TEXT), CAST(?27 AS TEXT) UNION ALL SELECT 9, CAST(?28 AS TEXT), CAST(?29 AS TEXT), CAST(?30 AS TEXT) UNION ALL SELECT 10, CAST(?31 AS TEXT), CAST(?32 AS TEXT), CAST(?33 AS TEXT) UNION ALL SELECT 11, CAST(?34 AS TEXT), CAST(?35 AS TEXT), CAST(?36 AS TEXT) UNION ALL SELECT 12, CAST(?37 AS TEXT), CAST(?38 AS TEXT), CAST(?39 AS TEXT) UNION ALL SELECT 13, CAST(?40 AS TEXT), CAST(?41 AS TEXT), CAST(?42 AS TEXT) UNION ALL SELECT 14, CAST(?43 AS TEXT), CAST(?44 AS TEXT), CAST(?45 AS TEXT) UNION ALL SELECT 15, CAST(?46 AS TEXT), CAST(?47 AS TEXT), CAST(?48 AS TEXT) UNION ALL SELECT 16, CAST(?49 AS TEXT), CAST(?50 AS TEXT), CAST(?51 AS TEXT) UNION ALL SELECT 17, CAST(?52 AS TEXT), CAST(?53 AS TEXT), CAST(?54 AS TEXT) UNION ALL SELECT 18, CAST(?55 AS TEXT), CAST(?56 AS TEXT), CAST(?57 AS TEXT) UNION ALL SELECT 19, CAST(?58 AS TEXT), CAST(?59 AS TEXT), CAST(?60 AS TEXT) UNION ALL SELECT 20, CAST(?61 AS TEXT), CAST(?62 AS TEXT), CAST(?63 AS TEXT) UNION ALL SELECT 21, CAST(?64 AS TEXT), CAST(?65 AS TEXT), CAST(?66 AS TEXT) UNION ALL SELECT 22, CAST(?67 AS TEXT), CAST(?68 AS TEXT), CAST(?69 AS TEXT) UNION ALL SELECT 23, CAST(?70 AS TEXT), CAST(?71 AS TEXT), CAST(?72 AS TEXT) UNION ALL SELECT 24, CAST(?73 AS TEXT), CAST(?74 AS TEXT), CAST(?75 AS TEXT) UNION ALL SELECT 25, CAST(?76 AS TEXT), CAST(?77 AS TEXT), CAST(?78 AS TEXT) UNION ALL SELECT 26, CAST(?79 AS TEXT), CAST(?80 AS TEXT), CAST(?81 AS TEXT) UNION ALL SELECT 27, CAST(?82 AS TEXT), CAST(?83 AS TEXT), CAST(?84 AS TEXT) UNION ALL SELECT 28, CAST(?85 AS TEXT), CAST(?86 AS TEXT), CAST(?87 AS TEXT) UNION ALL SELECT 29, CAST(?88 AS TEXT), CAST(?89 AS TEXT), CAST(?90 AS TEXT) UNION ALL SELECT 30, CAST(?91 AS TEXT), CAST(?92 AS TEXT), CAST(?93 AS TEXT) UNION ALL SELECT 31, CAST(?94 AS TEXT), CAST(?95 AS TEXT), CAST(?96 AS TEXT) UNION ALL SELECT 32, CAST(?97 AS TEXT), CAST(?98 AS TEXT), CAST(?99 AS TEXT) UNION ALL SELECT 33, CAST(?100 AS TEXT), CAST(?101 AS TEXT), CAST(?102 AS TEXT) UNION ALL SELECT 34, CAST(?103 AS TEXT), CAST(?104 AS TEXT), CAST(?105 AS TEXT) UNION ALL SELECT 35, CAST(?106 AS TEXT), CAST(?107 AS TEXT), CAST(?108 AS TEXT) UNION ALL SELECT 36, CAST(?109 AS TEXT), CAST(?110 AS TEXT), CAST(?111 AS TEXT) UNION ALL SELECT 37, CAST(?112 AS TEXT), CAST(?113 AS TEXT), CAST(?114 AS TEXT) UNION ALL SELECT 38, CAST(?115 AS TEXT), CAST(?116 AS TEXT), CAST(?117 AS TEXT) UNION ALL SELECT 39, CAST(?118 AS TEXT), CAST(?119 AS TEXT), CAST(?120 AS TEXT) UNION ALL SELECT 40, CAST(?121 AS TEXT), CAST(?122 AS TEXT), CAST(?123 AS TEXT) UNION ALL SELECT 41, CAST(?124 AS TEXT), CAST(?125 AS TEXT), CAST(?126 AS TEXT) UNION ALL SELECT 42, CAST(?127 AS TEXT), CAST(?128 AS TEXT), CAST(?129 AS TEXT) UNION ALL SELECT 43, CAST(?130 AS TEXT), CAST(?131 AS TEXT), CAST(?132 AS TEXT) UNION ALL SELECT 44, CAST(?133 AS TEXT), CAST(?134 AS TEXT), CAST(?135 AS TEXT) UNION ALL SELECT 45, CAST(?136 AS TEXT), CAST(?137 AS TEXT), CAST(?138 AS TEXT) UNION ALL SELECT 46, CAST(?139 AS TEXT), CAST(?140 AS TEXT), CAST(?141 AS TEXT) UNION ALL SELECT 47, CAST(?142 AS TEXT), CAST(?143 AS TEXT), CAST(?144 AS TEXT) UNION ALL SELECT 48, CAST(?145 AS TEXT), CAST(?146 AS TEXT), CAST(?147 AS TEXT) UNION ALL SELECT 49, CAST(?148 AS TEXT), CAST(?149 AS TEXT), CAST(?150 AS TEXT) UNION ALL SELECT 50, CAST(?151 AS TEXT), CAST(?152 AS TEXT), CAST(?153 AS TEXT) UNION ALL SELECT 51, CAST(?154 AS TEXT), CAST(?155 AS TEXT), CAST(?156 AS TEXT) UNION ALL SELECT 52, CAST(?157 AS TEXT), CAST(?158 AS TEXT), CAST(?159 AS TEXT) UNION ALL SELECT 53, CAST(?160 AS TEXT), CAST(?161 AS TEXT), CAST(?162 AS TEXT) UNION ALL SELECT 54, CAST(?163 AS TEXT), CAST(?164 AS TEXT), CAST(?165 AS TEXT) UNION ALL SELECT 55, CAST(?166 AS TEXT), CAST(?167 AS TEXT), CAST(?168 AS TEXT) UNION ALL SELECT 56, CAST(?169 AS TEXT), CAST(?170 AS TEXT), CAST(?171 AS TEXT) UNION ALL SELECT 57, CAST(?172 AS TEXT), CAST(?173 AS TEXT), CAST(?174 AS TEXT) UNION ALL SELECT 58, CAST(?175 AS TEXT), CAST(?176 AS TEXT), CAST(?177 AS TEXT) UNION ALL SELECT 59, CAST(?178 AS TEXT), CAST(?179 AS TEXT), CAST(?180 AS TEXT) UNION ALL SELECT 60, CAST(?181 AS TEXT), CAST(?182 AS TEXT), CAST(?183 AS TEXT) UNION ALL SELECT 61, CAST(?184 AS TEXT), CAST(?185 AS TEXT), CAST(?186 AS TEXT) UNION ALL SELECT 62, CAST(?187 AS TEXT), CAST(?188 AS TEXT), CAST(?189 AS TEXT) UNION ALL SELECT 63, CAST(?190 AS TEXT), CAST(?191 AS TEXT), CAST(?192 AS TEXT) UNION ALL SELECT 64, CAST(?193 AS TEXT), CAST(?194 AS TEXT), CAST(?195 AS TEXT) UNION ALL SELECT 65, CAST(?196 AS TEXT), CAST(?197 AS TEXT), CAST(?198 AS TEXT) UNION ALL SELECT 66, CAST(?199 AS TEXT), CAST(?200 AS TEXT), CAST(?201 AS TEXT) UNION ALL SELECT 67, CAST(?202 AS TEXT), CAST(?203 AS TEXT), CAST(?204 AS TEXT) UNION ALL SELECT 68, CAST(?205 AS TEXT), CAST(?206 AS TEXT), CAST(?207 AS TEXT) UNION ALL SELECT 69, CAST(?208 AS TEXT), CAST(?209 AS TEXT), CAST(?210 AS TEXT) UNION ALL SELECT 70, CAST(?211 AS TEXT), CAST(?212 AS TEXT), CAST(?213 AS TEXT) UNION ALL SELECT 71, CAST(?214 AS TEXT), CAST(?215 AS TEXT), CAST(?216 AS TEXT) UNION ALL SELECT 72, CAST(?217 AS TEXT), CAST(?218 AS TEXT), CAST(?219 AS TEXT) UNION ALL SELECT 73, CAST(?220 AS TEXT), CAST(?221 AS TEXT), CAST(?222 AS TEXT) UNION ALL SELECT 74, CAST(?223 AS TEXT), CAST(?224 AS TEXT), CAST(?225 AS TEXT) UNION ALL SELECT 75, CAST(?226 AS TEXT), CAST(?227 AS TEXT), CAST(?228 AS TEXT) UNION ALL SELECT 76, CAST(?229 AS TEXT), CAST(?230 AS TEXT), CAST(?231 AS TEXT) UNION ALL SELECT 77, CAST(?232 AS TEXT), CAST(?233 AS TEXT), CAST(?234 AS TEXT) UNION ALL SELECT 78, CAST(?235 AS TEXT), CAST(?236 AS TEXT), CAST(?237 AS TEXT) UNION ALL SELECT 79, CAST(?238 AS TEXT), CAST(?239 AS TEXT), CAST(?240 AS TEXT) UNION ALL SELECT 80, CAST(?241 AS TEXT), CAST(?242 AS TEXT), CAST(?243 AS TEXT) UNION ALL SELECT 81, CAST(?244 AS TEXT), CAST(?245 AS TEXT), CAST(?246 AS TEXT) UNION ALL SELECT 82, CAST(?247 AS TEXT), CAST(?248 AS TEXT), CAST(?249 AS TEXT) UNION ALL SELECT 83, CAST(?250 AS TEXT), CAST(?251 AS TEXT), CAST(?252 AS TEXT) UNION ALL SELECT 84, CAST(?253 AS TEXT), CAST(?254 AS TEXT), CAST(?255 AS TEXT) UNION ALL SELECT 85, CAST(?256 AS TEXT), CAST(?257 AS TEXT), CAST(?258 AS TEXT) UNION ALL SELECT 86, CAST(?259 AS TEXT), CAST(?260 AS TEXT), CAST(?261 AS TEXT) UNION ALL SELECT 87, CAST(?262 AS TEXT), CAST(?263 AS TEXT), CAST(?264 AS TEXT) UNION ALL SELECT 88, CAST(?265 AS TEXT), CAST(?266 AS TEXT), CAST(?267 AS TEXT) UNION ALL SELECT 89, CAST(?268 AS TEXT), CAST(?269 AS TEXT), CAST(?270 AS TEXT) UNION ALL SELECT 90, CAST(?271 AS TEXT), CAST(?272 AS TEXT), CAST(?273 AS TEXT) UNION ALL SELECT 91, CAST(?274 AS TEXT), CAST(?275 AS TEXT), CAST(?276 AS TEXT) UNION ALL SELECT 92, CAST(?277 AS TEXT), CAST(?278 AS TEXT), CAST(?279 AS TEXT) UNION ALL SELECT 93, CAST(?280 AS TEXT), CAST(?281 AS TEXT), CAST(?282 AS TEXT) UNION ALL SELECT 94, CAST(?283 AS TEXT), CAST(?284 AS TEXT), CAST(?285 AS TEXT) UNION ALL SELECT 95, CAST(?286 AS TEXT), CAST(?287 AS TEXT), CAST(?288 AS TEXT) UNION ALL SELECT 96, CAST(?289 AS TEXT), CAST(?290 AS TEXT), CAST(?291 AS TEXT) UNION ALL SELECT 97, CAST(?292 AS TEXT), CAST(?293 AS TEXT), CAST(?294 AS TEXT) UNION ALL SELECT 98, CAST(?295 AS TEXT), CAST(?296 AS TEXT), CAST(?297 AS TEXT) UNION ALL SELECT 99, CAST(?298 AS TEXT), CAST(?299 AS TEXT), CAST(?300 AS TEXT) UNION ALL SELECT 100, CAST(?301 AS TEXT), CAST(?302 AS TEXT), CAST(?303 AS TEXT) UNION ALL SELECT 101, CAST(?304 AS TEXT), CAST(?305 AS TEXT), CAST(?306 AS TEXT) UNION ALL SELECT 102, CAST(?307 AS TEXT), CAST(?308 AS TEXT), CAST(?309 AS TEXT) UNION ALL SELECT 103, CAST(?310 AS TEXT), CAST(?311 AS TEXT), CAST(?312 AS TEXT) UNION ALL SELECT 104, CAST(?313 AS TEXT), CAST(?314 AS TEXT), CAST(?315 AS TEXT) UNION ALL SELECT 105, CAST(?316 AS TEXT), CAST(?317 AS TEXT), CAST(?318 AS TEXT) UNION ALL SELECT 106, CAST(?319 AS TEXT), CAST(?320 AS TEXT), CAST(?321 AS TEXT) UNION ALL SELECT 107, CAST(?322 AS TEXT), CAST(?323 AS TEXT), CAST(?324 AS TEXT) UNION ALL SELECT 108, CAST(?325 AS TEXT), CAST(?326 AS TEXT), CAST(?327 AS TEXT) UNION ALL SELECT 109, CAST(?328 AS TEXT), CAST(?329 AS TEXT), CAST(?330 AS TEXT) UNION ALL SELECT 110, CAST(?331 AS TEXT), CAST(?332 AS TEXT), CAST(?333 AS TEXT) UNION ALL SELECT 111, CAST(?334 AS TEXT), CAST(?335 AS TEXT), CAST(?336 AS TEXT) UNION ALL SELECT 112, CAST(?337 AS TEXT), CAST(?338 AS TEXT), CAST(?339 AS TEXT) UNION ALL SELECT 113, CAST(?340 AS TEXT), CAST(?341 AS TEXT), CAST(?342 AS TEXT) UNION ALL SELECT 114, CAST(?343 AS TEXT), CAST(?344 AS TEXT), CAST(?345 AS TEXT) UNION ALL SELECT 115, CAST(?346 AS TEXT), CAST(?347 AS TEXT), CAST(?348 AS TEXT) UNION ALL SELECT 116, CAST(?349 AS TEXT), CAST(?350 AS TEXT), CAST(?351 AS TEXT) UNION ALL SELECT 117, CAST(?352 AS TEXT), CAST(?353 AS TEXT), CAST(?354 AS TEXT) UNION ALL SELECT 118, CAST(?355 AS TEXT), CAST(?356 AS TEXT), CAST(?357 AS TEXT) UNION ALL SELECT 119, CAST(?358 AS TEXT), CAST(?359 AS TEXT), CAST(?360 AS TEXT) UNION ALL SELECT 120, CAST(?361 AS TEXT), CAST(?362 AS TEXT), CAST(?363 AS TEXT) UNION ALL SELECT 121, CAST(?364 AS TEXT), CAST(?365 AS TEXT), CAST(?366 AS TEXT) UNION ALL SELECT 122, CAST(?367 AS TEXT), CAST(?368 AS TEXT), CAST(?369 AS TEXT) UNION ALL SELECT 123, CAST(?370 AS TEXT), CAST(?371 AS TEXT), CAST(?372 AS TEXT) UNION ALL SELECT 124, CAST(?373 AS TEXT), CAST(?374 AS TEXT), CAST(?375 AS TEXT) UNION ALL SELECT 125, CAST(?376 AS TEXT), CAST(?377 AS TEXT), CAST(?378 AS TEXT) UNION ALL SELECT 126, CAST(?379 AS TEXT), CAST(?380 AS TEXT), CAST(?381 AS TEXT) UNION ALL SELECT 127, CAST(?382 AS TEXT), CAST(?383 AS TEXT), CAST(?384 AS TEXT) UNION ALL SELECT 128, CAST(?385 AS TEXT), CAST(?386 AS TEXT), CAST(?387 AS TEXT) UNION ALL SELECT 129, CAST(?388 AS TEXT), CAST(?389 AS TEXT), CAST(?390 AS TEXT) UNION ALL SELECT 130, CAST(?391 AS TEXT), CAST(?392 AS TEXT), CAST(?393 AS TEXT) UNION ALL SELECT 131, CAST(?394 AS TEXT), CAST(?395 AS TEXT), CAST(?396 AS TEXT) UNION ALL SELECT 132, CAST(?397 AS TEXT), CAST(?398 AS TEXT), CAST(?399 AS TEXT) UNION ALL SELECT 133, CAST(?400 AS TEXT), CAST(?401 AS TEXT), CAST(?402 AS TEXT) UNION ALL SELECT 134, CAST(?403 AS TEXT), CAST(?404 AS TEXT), CAST(?405 AS TEXT) UNION ALL SELECT 135, CAST(?406 AS TEXT), CAST(?407 AS TEXT), CAST(?408 AS TEXT) UNION ALL SELECT 136, CAST(?409 AS TEXT), CAST(?410 AS TEXT), CAST(?411 AS TEXT) UNION ALL SELECT 137, CAST(?412 AS TEXT), CAST(?413 AS TEXT), CAST(?414 AS TEXT) UNION ALL SELECT 138, CAST(?415 AS TEXT), CAST(?416 AS TEXT), CAST(?417 AS TEXT) UNION ALL SELECT 139, CAST(?418 AS TEXT), CAST(?419 AS TEXT), CAST(?420 AS TEXT) UNION ALL SELECT 140, CAST(?421 AS TEXT), CAST(?422 AS TEXT), CAST(?423 AS TEXT) UNION ALL SELECT 141, CAST(?424 AS TEXT), CAST(?425 AS TEXT), CAST(?426 AS TEXT) UNION ALL SELECT 142, CAST(?427 AS TEXT), CAST(?428 AS TEXT), CAST(?429 AS TEXT) UNION ALL SELECT 143, CAST(?430 AS TEXT), CAST(?431 AS TEXT), CAST(?432 AS TEXT) UNION ALL SELECT 144, CAST(?433 AS TEXT), CAST(?434 AS TEXT), CAST(?435 AS TEXT) UNION ALL SELECT 145, CAST(?436 AS TEXT), CAST(?437 AS TEXT), CAST(?438 AS TEXT) UNION ALL SELECT 146, CAST(?439 AS TEXT), CAST(?440 AS TEXT), CAST(?441 AS TEXT) UNION ALL SELECT 147, CAST(?442 AS TEXT), CAST(?443 AS TEXT), CAST(?444 AS TEXT) UNION ALL SELECT 148, CAST(?445 AS TEXT), CAST(?446 AS TEXT), CAST(?447 AS TEXT) UNION ALL SELECT 149, CAST(?448 AS TEXT), CAST(?449 AS TEXT), CAST(?450 AS TEXT) UNION ALL SELECT 150, CAST(?451 AS TEXT), CAST(?452 AS TEXT), CAST(?453 AS TEXT) UNION ALL SELECT 151, CAST(?454 AS TEXT), CAST(?455 AS TEXT), CAST(?456 AS TEXT) UNION ALL SELECT 152, CAST(?457 AS TEXT), CAST(?458 AS TEXT), CAST(?459 AS TEXT) UNION ALL SELECT 153, CAST(?460 AS TEXT), CAST(?461 AS TEXT), CAST(?462 AS TEXT) UNION ALL SELECT 154, CAST(?463 AS TEXT), CAST(?464 AS TEXT), CAST(?465 AS TEXT) UNION ALL SELECT 155, CAST(?466 AS TEXT), CAST(?467 AS TEXT), CAST(?468 AS TEXT) UNION ALL SELECT 156, CAST(?469 AS TEXT), CAST(?470 AS TEXT), CAST(?471 AS TEXT) UNION ALL SELECT 157, CAST(?472 AS TEXT), CAST(?473 AS TEXT), CAST(?474 AS TEXT) UNION ALL SELECT 158, CAST(?475 AS TEXT), CAST(?476 AS TEXT), CAST(?477 AS TEXT) UNION ALL SELECT 159, CAST(?478 AS TEXT), CAST(?479 AS TEXT), CAST(?480 AS TEXT) UNION ALL SELECT 160, CAST(?481 AS TEXT), CAST(?482 AS TEXT), CAST(?483 AS TEXT) UNION ALL SELECT 161, CAST(?484 AS TEXT), CAST(?485 AS TEXT), CAST(?486 AS TEXT) UNION ALL SELECT 162, CAST(?487 AS TEXT), CAST(?488 AS TEXT), CAST(?489 AS TEXT) UNION ALL SELECT 163, CAST(?490 AS TEXT), CAST(?491 AS TEXT), CAST(?492 AS TEXT) UNION ALL SELECT 164, CAST(?493 AS TEXT), CAST(?494 AS TEXT), CAST(?495 AS TEXT) UNION ALL SELECT 165, CAST(?496 AS TEXT), CAST(?497 AS TEXT), CAST(?498 AS TEXT) UNION ALL SELECT 166, CAST(?499 AS TEXT), CAST(?500 AS TEXT), CAST(?501 AS TEXT) UNION ALL SELECT 167, CAST(?502 AS TEXT), CAST(?503 AS TEXT), CAST(?504 AS TEXT) UNION ALL SELECT 168, CAST(?505 AS TEXT), CAST(?506 AS TEXT), CAST(?507 AS TEXT) UNION ALL SELECT 169, CAST(?508 AS TEXT), CAST(?509 AS TEXT), CAST(?510 AS TEXT) UNION ALL SELECT 170, CAST(?511 AS TEXT), CAST(?512 AS TEXT), CAST(?513 AS TEXT) UNION ALL SELECT 171, CAST(?514 AS TEXT), CAST(?515 AS TEXT), CAST(?516 AS TEXT) UNION ALL SELECT 172, CAST(?517 AS TEXT), CAST(?518 AS TEXT), CAST(?519 AS TEXT) UNION ALL SELECT 173, CAST(?520 AS TEXT), CAST(?521 AS TEXT), CAST(?522 AS TEXT) UNION ALL SELECT 174, CAST(?523 AS TEXT), CAST(?524 AS TEXT), CAST(?525 AS TEXT) UNION ALL SELECT 175, CAST(?526 AS TEXT), CAST(?527 AS TEXT), CAST(?528 AS TEXT) UNION ALL SELECT 176, CAST(?529 AS TEXT), CAST(?530 AS TEXT), CAST(?531 AS TEXT) UNION ALL SELECT 177, CAST(?532 AS TEXT), CAST(?533 AS TEXT), CAST(?534 AS TEXT) UNION ALL SELECT 178, CAST(?535 AS TEXT), CAST(?536 AS TEXT), CAST(?537 AS TEXT) UNION ALL SELECT 179, CAST(?538 AS TEXT), CAST(?539 AS TEXT), CAST(?540 AS TEXT) UNION ALL SELECT 180, CAST(?541 AS TEXT), CAST(?542 AS TEXT), CAST(?543 AS TEXT) UNION ALL SELECT 181, CAST(?544 AS TEXT), CAST(?545 AS TEXT), CAST(?546 AS TEXT) UNION ALL SELECT 182, CAST(?547 AS TEXT), CAST(?548 AS TEXT), CAST(?549 AS TEXT) UNION ALL SELECT 183, CAST(?550 AS TEXT), CAST(?551 AS TEXT), CAST(?552 AS TEXT) UNION ALL SELECT 184, CAST(?553 AS TEXT), CAST(?554 AS TEXT), CAST(?555 AS TEXT) UNION ALL SELECT 185, CAST(?556 AS TEXT), CAST(?557 AS TEXT), CAST(?558 AS TEXT) UNION ALL SELECT 186, CAST(?559 AS TEXT), CAST(?560 AS TEXT), CAST(?561 AS TEXT) UNION ALL SELECT 187, CAST(?562 AS TEXT), CAST(?563 AS TEXT), CAST(?564 AS TEXT) UNION ALL SELECT 188, CAST(?565 AS TEXT), CAST(?566 AS TEXT), CAST(?567 AS TEXT) UNION ALL SELECT 189, CAST(?568 AS TEXT), CAST(?569 AS TEXT), CAST(?570 AS TEXT) UNION ALL SELECT 190, CAST(?571 AS TEXT), CAST(?572 AS TEXT), CAST(?573 AS TEXT) UNION ALL SELECT 191, CAST(?574 AS TEXT), CAST(?575 AS TEXT), CAST(?576 AS TEXT) UNION ALL SELECT 192, CAST(?577 AS TEXT), CAST(?578 AS TEXT), CAST(?579 AS TEXT) UNION ALL SELECT 193, CAST(?580 AS TEXT), CAST(?581 AS TEXT), CAST(?582 AS TEXT) UNION ALL SELECT 194, CAST(?583 AS TEXT), CAST(?584 AS TEXT), CAST(?585 AS TEXT) UNION ALL SELECT 195, CAST(?586 AS TEXT), CAST(?587 AS TEXT), CAST(?588 AS TEXT) UNION ALL SELECT 196, CAST(?589 AS TEXT), CAST(?590 AS TEXT), CAST(?591 AS TEXT) UNION ALL SELECT 197, CAST(?592 AS TEXT), CAST(?593 AS TEXT), CAST(?594 AS TEXT) UNION ALL SELECT 198, CAST(?595 AS TEXT), CAST(?596 AS TEXT), CAST(?597 AS TEXT) UNION ALL SELECT 199, CAST(?598 AS TEXT), CAST(?599 AS TEXT), CAST(?600 AS TEXT) UNION ALL SELECT 200, CAST(?601 AS TEXT), CAST(?602 AS TEXT), CAST(?603 AS TEXT) UNION ALL SELECT 201, CAST(?604 AS TEXT), CAST(?605 AS TEXT), CAST(?606 AS TEXT) UNION ALL SELECT 202, CAST(?607 AS TEXT), CAST(?608 AS TEXT), CAST(?609 AS TEXT) UNION ALL SELECT 203, CAST(?610 AS TEXT), CAST(?611 AS TEXT), CAST(?612 AS TEXT) UNION ALL SELECT 204, CAST(?613 AS TEXT), CAST(?614 AS TEXT), CAST(?615 AS TEXT) UNION ALL SELECT 205, CAST(?616 AS TEXT), CAST(?617 AS TEXT), CAST(?618 AS TEXT) UNION ALL SELECT 206, CAST(?619 AS TEXT), CAST(?620 AS TEXT), CAST(?621 AS TEXT) UNION ALL SELECT 207, CAST(?622 AS TEXT), CAST(?623 AS TEXT), CAST(?624 AS TEXT) UNION ALL SELECT 208, CAST(?625 AS TEXT), CAST(?626 AS TEXT), CAST(?627 AS TEXT) UNION ALL SELECT 209, CAST(?628 AS TEXT), CAST(?629 AS TEXT), CAST(?630 AS TEXT) UNION ALL SELECT 210, CAST(?631 AS TEXT), CAST(?632 AS TEXT), CAST(?633 AS TEXT) UNION ALL SELECT 211, CAST(?634 AS TEXT), CAST(?635 AS TEXT), CAST(?636 AS TEXT) UNION ALL SELECT 212, CAST(?637 AS TEXT), CAST(?638 AS TEXT), CAST(?639 AS TEXT) UNION ALL SELECT 213, CAST(?640 AS TEXT), CAST(?641 AS TEXT), CAST(?642 AS TEXT) UNION ALL SELECT 214, CAST(?643 AS TEXT), CAST(?644 AS TEXT), CAST(?645 AS TEXT) UNION ALL SELECT 215, CAST(?646 AS TEXT), CAST(?647 AS TEXT), CAST(?648 AS TEXT) UNION ALL SELECT 216, CAST(?649 AS TEXT), CAST(?650 AS TEXT), CAST(?651 AS TEXT) UNION ALL SELECT 217, CAST(?652 AS TEXT), CAST(?653 AS TEXT), CAST(?654 AS TEXT) UNION ALL SELECT 218, CAST(?655 AS TEXT), CAST(?656 AS TEXT), CAST(?657 AS TEXT) UNION ALL SELECT 219, CAST(?658 AS TEXT), CAST(?659 AS TEXT), CAST(?660 AS TEXT) UNION ALL SELECT 220, CAST(?661 AS TEXT), CAST(?662 AS TEXT), CAST(?663 AS TEXT) UNION ALL SELECT 221, CAST(?664 AS TEXT), CAST(?665 AS TEXT), CAST(?666 AS TEXT) UNION ALL SELECT 222, CAST(?667 AS TEXT), CAST(?668 AS TEXT), CAST(?669 AS TEXT) UNION ALL SELECT 223, CAST(?670 AS TEXT), CAST(?671 AS TEXT), CAST(?672 AS TEXT) UNION ALL SELECT 224, CAST(?673 AS TEXT), CAST(?674 AS TEXT), CAST(?675 AS TEXT) UNION ALL SELECT 225, CAST(?676 AS TEXT), CAST(?677 AS TEXT), CAST(?678 AS TEXT) UNION ALL SELECT 226, CAST(?679 AS TEXT), CAST(?680 AS TEXT), CAST(?681 AS TEXT) UNION ALL SELECT 227, CAST(?682 AS TEXT), CAST(?683 AS TEXT), CAST(?684 AS TEXT) UNION ALL SELECT 228, CAST(?685 AS TEXT), CAST(?686 AS TEXT), CAST(?687 AS TEXT) UNION ALL SELECT 229, CAST(?688 AS TEXT), CAST(?689 AS TEXT), CAST(?690 AS TEXT) UNION ALL SELECT 230, CAST(?691 AS TEXT), CAST(?692 AS TEXT), CAST(?693 AS TEXT) UNION ALL SELECT 231, CAST(?694 AS TEXT), CAST(?695 AS TEXT), CAST(?696 AS TEXT) UNION ALL SELECT 232, CAST(?697 AS TEXT), CAST(?698 AS TEXT), CAST(?699 AS TEXT) UNION ALL SELECT 233, CAST(?700 AS TEXT), CAST(?701 AS TEXT), CAST(?702 AS TEXT) UNION ALL SELECT 234, CAST(?703 AS TEXT), CAST(?704 AS TEXT), CAST(?705 AS TEXT) UNION ALL SELECT 235, CAST(?706 AS TEXT), CAST(?707 AS TEXT), CAST(?708 AS TEXT) UNION ALL SELECT 236, CAST(?709 AS TEXT), CAST(?710 AS TEXT), CAST(?711 AS TEXT) UNION ALL SELECT 237, CAST(?712 AS TEXT), CAST(?713 AS TEXT), CAST(?714 AS TEXT) UNION ALL SELECT 238, CAST(?715 AS TEXT), CAST(?716 AS TEXT), CAST(?717 AS TEXT) UNION ALL SELECT 239, CAST(?718 AS TEXT), CAST(?719 AS TEXT), CAST(?720 AS TEXT) UNION ALL SELECT 240, CAST(?721 AS TEXT), CAST(?722 AS TEXT), CAST(?723 AS TEXT) UNION ALL SELECT 241, CAST(?724 AS TEXT), CAST(?725 AS TEXT), CAST(?726 AS TEXT) UNION ALL SELECT 242, CAST(?727 AS TEXT), CAST(?728 AS TEXT), CAST(?729 AS TEXT) UNION ALL SELECT 243, CAST(?730 AS TEXT), CAST(?731 AS TEXT), CAST(?732 AS TEXT) UNION ALL SELECT 244, CAST(?733 AS TEXT), CAST(?734 AS TEXT), CAST(?735 AS TEXT) UNION ALL SELECT 245, CAST(?736 AS TEXT), CAST(?737 AS TEXT), CAST(?738 AS TEXT) UNION ALL SELECT 246, CAST(?739 AS TEXT), CAST(?740 AS TEXT), CAST(?741 AS TEXT) UNION ALL SELECT 247, CAST(?742 AS TEXT), CAST(?743 AS TEXT), CAST(?744 AS TEXT) UNION ALL SELECT 248, CAST(?745 AS TEXT), CAST(?746 AS TEXT), CAST(?747 AS TEXT) UNION ALL SELECT 249, CAST(?748 AS TEXT), CAST(?749 AS TEXT), CAST(?750 AS TEXT) UNION ALL SELECT 250, CAST(?751 AS TEXT), CAST(?752 AS TEXT), CAST(?753 AS TEXT) UNION ALL SELECT 251, CAST(?754 AS TEXT), CAST(?755 AS TEXT), CAST(?756 AS TEXT) UNION ALL SELECT 252, CAST(?757 AS TEXT), CAST(?758 AS TEXT), CAST(?759 AS TEXT) UNION ALL SELECT 253, CAST(?760 AS TEXT), CAST(?761 AS TEXT), CAST(?762 AS TEXT) UNION ALL SELECT 254, CAST(?763 AS TEXT), CAST(?764 AS TEXT), CAST(?765 AS TEXT) UNION ALL SELECT 255, CAST(?766 AS TEXT), CAST(?767 AS TEXT), CAST(?768 AS TEXT)) AS c
;;
select c.n, case when exists (select 1 from PlPpto where tipoCuenta=c.k1 and icuenta like c.k2 escape '\' and icuenta<>c.k3) then 0 else 1 end, case when exists (select 1 from PlPpto where icuenta=c.k3 and tipoCuenta=c.k1) then 1 else 0 end from (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2, CAST(?3 AS TEXT) AS k3 UNION ALL SELECT 1, CAST(?4 AS TEXT), CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 2, CAST(?7 AS TEXT), CAST(?8 AS TEXT), CAST(?9 AS TEXT) UNION ALL SELECT 3, CAST(?10 AS TEXT), CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 4, CAST(?13 AS TEXT), CAST(?14 AS TEXT), CAST(?15 AS TEXT) UNION ALL SELECT 5, CAST(?16 AS TEXT), CAST(?17 AS TEXT), CAST(?18 AS TEXT) UNION ALL SELECT 6, CAST(?19 AS TEXT), CAST(?20 AS TEXT), CAST(?21 AS TEXT) UNION ALL SELECT 7, CAST(?22 AS TEXT), CAST(?23 AS TEXT), CAST(?24 AS TEXT)) AS c
;;
select c.n, case when exists (select 1 from PlPpto where tipoCuenta=c.k1 and icuenta like c.k2 escape '\' and icuenta<>c.k3) then 0 else 1 end, case when exists (select 1 from PlPpto where icuenta=c.k3 and tipoCuenta=c.k1) then 1 else 0 end from (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2, CAST(?3 AS TEXT) AS k3 UNION ALL SELECT 1, CAST(?4 AS TEXT), CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 2, CAST(?7 AS TEXT), CAST(?8 AS TEXT), CAST(?9 AS TEXT) UNION ALL SELECT 3, CAST(?10 AS TEXT), CAST(?11 AS TEXT), CAST(?12 AS TEXT)) AS c
;;
select c.n, case when exists (select 1 from PlPpto where tipoCuenta=c.k1 and icuenta like c.k2 escape '\' and icuenta<>c.k3) then 0 else 1 end, case when exists (select 1 from PlPpto where icuenta=c.k3 and tipoCuenta=c.k1) then 1 else 0 end from (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2, CAST(?3 AS TEXT) AS k3 UNION ALL SELECT 1, CAST(?4 AS TEXT), CAST(?5 AS TEXT), CAST(?6 AS TEXT)) AS c
;;
select c.n, case when exists (select 1 from PlPpto where tipoCuenta=c.k1 and icuenta like c.k2 escape '\' and icuenta<>c.k3) then 0 else 1 end, case when exists (select 1 from PlPpto where icuenta=c.k3 and tipoCuenta=c.k1) then 1 else 0 end from (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2, CAST(?3 AS TEXT) AS k3) AS c
;;
SELECT c.n, sum(encentavos(m.debito)), sum(encentavos(m.credito)) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT) UNION ALL SELECT 2, CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 3, CAST(?7 AS TEXT), CAST(?8 AS TEXT) UNION ALL SELECT 4, CAST(?9 AS TEXT), CAST(?10 AS TEXT) UNION ALL SELECT 5, CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 6, CAST(?13 AS TEXT), CAST(?14 AS TEXT) UNION ALL SELECT 7, CAST(?15 AS TEXT), CAST(?16 AS TEXT) UNION ALL SELECT 8, CAST(?17 AS TEXT), CAST(?18 AS TEXT) UNION ALL SELECT 9, CAST(?19 AS TEXT), CAST(?20 AS TEXT) UNION ALL SELECT 10, CAST(?21 AS TEXT), CAST(?22 AS TEXT) UNION ALL SELECT 11, CAST(?23 AS TEXT), CAST(?24 AS TEXT) UNION ALL SELECT 12, CAST(?25 AS TEXT), CAST(?26 AS TEXT) UNION ALL SELECT 13, CAST(?27 AS TEXT), CAST(?28 AS TEXT) UNION ALL SELECT 14, CAST(?29 AS TEXT), CAST(?30 AS TEXT) UNION ALL SELECT 15, CAST(?31 AS TEXT), CAST(?32 AS TEXT) UNION ALL SELECT 16, CAST(?33 AS TEXT), CAST(?34 AS TEXT) UNION ALL SELECT 17, CAST(?35 AS TEXT), CAST(?36 AS TEXT) UNION ALL SELECT 18, CAST(?37 AS TEXT), CAST(?38 AS TEXT) UNION ALL SELECT 19, CAST(?39 AS TEXT), CAST(?40 AS TEXT) UNION ALL SELECT 20, CAST(?41 AS TEXT), CAST(?42 AS TEXT) UNION ALL SELECT 21, CAST(?43 AS TEXT), CAST(?44 AS TEXT) UNION ALL SELECT 22, CAST(?45 AS TEXT), CAST(?46 AS TEXT) UNION ALL SELECT 23, CAST(?47 AS TEXT), CAST(?48 AS TEXT) UNION ALL SELECT 24, CAST(?49 AS TEXT), CAST(?50 AS TEXT) UNION ALL SELECT 25, CAST(?51 AS TEXT), CAST(?52 AS TEXT) UNION ALL SELECT 26, CAST(?53 AS TEXT), CAST(?54 AS TEXT) UNION ALL SELECT 27, CAST(?55 AS TEXT), CAST(?56 AS TEXT) UNION ALL SELECT 28, CAST(?57 AS TEXT), CAST(?58 AS TEXT) UNION ALL SELECT 29, CAST(?59 AS TEXT), CAST(?60 AS TEXT) UNION ALL SELECT 30, CAST(?61 AS TEXT), CAST(?62 AS TEXT) UNION ALL SELECT 31, CAST(?63 AS TEXT), CAST(?64 AS TEXT) UNION ALL SELECT 32, CAST(?65 AS TEXT), CAST(?66 AS TEXT) UNION ALL SELECT 33, CAST(?67 AS TEXT), CAST(?68 AS TEXT) UNION ALL SELECT 34, CAST(?69 AS TEXT), CAST(?70 AS TEXT) UNION ALL SELECT 35, CAST(?71 AS TEXT), CAST(?72 AS TEXT) UNION ALL SELECT 36, CAST(?73 AS TEXT), CAST(?74 AS TEXT) UNION ALL SELECT 37, CAST(?75 AS TEXT), CAST(?76 AS TEXT) UNION ALL SELECT 38, CAST(?77 AS TEXT), CAST(?78 AS TEXT) UNION ALL SELECT 39, CAST(?79 AS TEXT), CAST(?80 AS TEXT) UNION ALL SELECT 40, CAST(?81 AS TEXT), CAST(?82 AS TEXT) UNION ALL SELECT 41, CAST(?83 AS TEXT), CAST(?84 AS TEXT) UNION ALL SELECT 42, CAST(?85 AS TEXT), CAST(?86 AS TEXT) UNION ALL SELECT 43, CAST(?87 AS TEXT), CAST(?88 AS TEXT) UNION ALL SELECT 44, CAST(?89 AS TEXT), CAST(?90 AS TEXT) UNION ALL SELECT 45, CAST(?91 AS TEXT), CAST(?92 AS TEXT) UNION ALL SELECT 46, CAST(?93 AS TEXT), CAST(?94 AS TEXT) UNION ALL SELECT 47, CAST(?95 AS TEXT), CAST(?96 AS TEXT) UNION ALL SELECT 48, CAST(?97 AS TEXT), CAST(?98 AS TEXT) UNION ALL SELECT 49, CAST(?99 AS TEXT), CAST(?100 AS TEXT) UNION ALL SELECT 50, CAST(?101 AS TEXT), CAST(?102 AS TEXT) UNION ALL SELECT 51, CAST(?103 AS TEXT), CAST(?104 AS TEXT) UNION ALL SELECT 52, CAST(?105 AS TEXT), CAST(?106 AS TEXT) UNION ALL SELECT 53, CAST(?107 AS TEXT), CAST(?108 AS TEXT) UNION ALL SELECT 54, CAST(?109 AS TEXT), CAST(?110 AS TEXT) UNION ALL SELECT 55, CAST(?111 AS TEXT), CAST(?112 AS TEXT) UNION ALL SELECT 56, CAST(?113 AS TEXT), CAST(?114 AS TEXT) UNION ALL SELECT 57, CAST(?115 AS TEXT), CAST(?116 AS TEXT) UNION ALL SELECT 58, CAST(?117 AS TEXT), CAST(?118 AS TEXT) UNION ALL SELECT 59, CAST(?119 AS TEXT), CAST(?120 AS TEXT) UNION ALL SELECT 60, CAST(?121 AS TEXT), CAST(?122 AS TEXT) UNION ALL SELECT 61, CAST(?123 AS TEXT), CAST(?124 AS TEXT) UNION ALL SELECT 62, CAST(?125 AS TEXT), CAST(?126 AS TEXT) UNION ALL SELECT 63, CAST(?127 AS TEXT), CAST(?128 AS TEXT) UNION ALL SELECT 64, CAST(?129 AS TEXT), CAST(?130 AS TEXT) UNION ALL SELECT 65, CAST(?131 AS TEXT), CAST(?132 AS TEXT) UNION ALL SELECT 66, CAST(?133 AS TEXT), CAST(?134 AS TEXT) UNION ALL SELECT 67, CAST(?135 AS TEXT), CAST(?136 AS TEXT) UNION ALL SELECT 68, CAST(?137 AS TEXT), CAST(?138 AS TEXT) UNION ALL SELECT 69, CAST(?139 AS TEXT), CAST(?140 AS TEXT) UNION ALL SELECT 70, CAST(?141 AS TEXT), CAST(?142 AS TEXT) UNION ALL SELECT 71, CAST(?143 AS TEXT), CAST(?144 AS TEXT) UNION ALL SELECT 72, CAST(?145 AS TEXT), CAST(?146 AS TEXT) UNION ALL SELECT 73, CAST(?147 AS TEXT), CAST(?148 AS TEXT) UNION ALL SELECT 74, CAST(?149 AS TEXT), CAST(?150 AS TEXT) UNION ALL SELECT 75, CAST(?151 AS TEXT), CAST(?152 AS TEXT) UNION ALL SELECT 76, CAST(?153 AS TEXT), CAST(?154 AS TEXT) UNION ALL SELECT 77, CAST(?155 AS TEXT), CAST(?156 AS TEXT) UNION ALL SELECT 78, CAST(?157 AS TEXT), CAST(?158 AS TEXT) UNION ALL SELECT 79, CAST(?159 AS TEXT), CAST(?160 AS TEXT) UNION ALL SELECT 80, CAST(?161 AS TEXT), CAST(?162 AS TEXT) UNION ALL SELECT 81, CAST(?163 AS TEXT), CAST(?164 AS TEXT) UNION ALL SELECT 82, CAST(?165 AS TEXT), CAST(?166 AS TEXT) UNION ALL SELECT 83, CAST(?167 AS TEXT), CAST(?168 AS TEXT) UNION ALL SELECT 84, CAST(?169 AS TEXT), CAST(?170 AS TEXT) UNION ALL SELECT 85, CAST(?171 AS TEXT), CAST(?172 AS TEXT) UNION ALL SELECT 86, CAST(?173 AS TEXT), CAST(?174 AS TEXT) UNION ALL SELECT 87, CAST(?175 AS TEXT), CAST(?176 AS TEXT) UNION ALL SELECT 88, CAST(?177 AS TEXT), CAST(?178 AS TEXT) UNION ALL SELECT 89, CAST(?179 AS TEXT), CAST(?180 AS TEXT) UNION ALL SELECT 90, CAST(?181 AS TEXT), CAST(?182 AS TEXT) UNION ALL SELECT 91, CAST(?183 AS TEXT), CAST(?184 AS TEXT) UNION ALL SELECT 92, CAST(?185 AS TEXT), CAST(?186 AS TEXT) UNION ALL SELECT 93, CAST(?187 AS TEXT), CAST(?188 AS TEXT) UNION ALL SELECT 94, CAST(?189 AS TEXT), CAST(?190 AS TEXT) UNION ALL SELECT 95, CAST(?191 AS TEXT), CAST(?192 AS TEXT) UNION ALL SELECT 96, CAST(?193 AS TEXT), CAST(?194 AS TEXT) UNION ALL SELECT 97, CAST(?195 AS TEXT), CAST(?196 AS TEXT) UNION ALL SELECT 98, CAST(?197 AS TEXT), CAST(?198 AS TEXT) UNION ALL SELECT 99, CAST(?199 AS TEXT), CAST(?200 AS TEXT) UNION ALL SELECT 100, CAST(?201 AS TEXT), CAST(?202 AS TEXT) UNION ALL SELECT 101, CAST(?203 AS TEXT), CAST(?204 AS TEXT) UNION ALL SELECT 102, CAST(?205 AS TEXT), CAST(?206 AS TEXT) UNION ALL SELECT 103, CAST(?207 AS TEXT), CAST(?208 AS TEXT) UNION ALL SELECT 104, CAST(?209 AS TEXT), CAST(?210 AS TEXT) UNION ALL SELECT 105, CAST(?211 AS TEXT), CAST(?212 AS TEXT) UNION ALL SELECT 106, CAST(?213 AS TEXT), CAST(?214 AS TEXT) UNION ALL SELECT 107, CAST(?215 AS TEXT), CAST(?216 AS TEXT) UNION ALL SELECT 108, CAST(?217 AS TEXT), CAST(?218 AS TEXT) UNION ALL SELECT 109, CAST(?219 AS TEXT), CAST(?220 AS TEXT) UNION ALL SELECT 110, CAST(?221 AS TEXT), CAST(?222 AS TEXT) UNION ALL SELECT 111, CAST(?223 AS TEXT), CAST(?224 AS TEXT) UNION ALL SELECT 112, CAST(?225 AS TEXT), CAST(?226 AS TEXT) UNION ALL SELECT 113, CAST(?227 AS TEXT), CAST(?228 AS TEXT) UNION ALL SELECT 114, CAST(?229 AS TEXT), CAST(?230 AS TEXT) UNION ALL SELECT 115, CAST(?231 AS TEXT), CAST(?232 AS TEXT) UNION ALL SELECT 116, CAST(?233 AS TEXT), CAST(?234 AS TEXT) UNION ALL SELECT 117, CAST(?235 AS TEXT), CAST(?236 AS TEXT) UNION ALL SELECT 118, CAST(?237 AS TEXT), CAST(?238 AS TEXT) UNION ALL SELECT 119, CAST(?239 AS TEXT), CAST(?240 AS TEXT) UNION ALL SELECT 120, CAST(?241 AS TEXT), CAST(?242 AS TEXT) UNION ALL SELECT 121, CAST(?243 AS TEXT), CAST(?244 AS TEXT) UNION ALL SELECT 122, CAST(?245 AS TEXT), CAST(?246 AS TEXT) UNION ALL SELECT 123, CAST(?247 AS TEXT), CAST(?248 AS TEXT) UNION ALL SELECT 124, CAST(?249 AS TEXT), CAST(?250 AS TEXT) UNION ALL SELECT 125, CAST(?251 AS TEXT), CAST(?252 AS TEXT) UNION ALL SELECT 126, CAST(?253 AS TEXT), CAST(?254 AS TEXT) UNION ALL SELECT 127, CAST(?255 AS TEXT), CAST(?256 AS TEXT)) AS c LEFT JOIN mvt AS m ON m.descdocu=c.k1 AND m.numedocu=c.k2 GROUP BY c.n
;;
SELECT c.n, sum(encentavos(m.debito)), sum(encentavos(m.credito)) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT) UNION ALL SELECT 2, CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 3, CAST(?7 AS TEXT), CAST(?8 AS TEXT) UNION ALL SELECT 4, CAST(?9 AS TEXT), CAST(?10 AS TEXT) UNION ALL SELECT 5, CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 6, CAST(?13 AS TEXT), CAST(?14 AS TEXT) UNION ALL SELECT 7, CAST(?15 AS TEXT), CAST(?16 AS TEXT) UNION ALL SELECT 8, CAST(?17 AS TEXT), CAST(?18 AS TEXT) UNION ALL SELECT 9, CAST(?19 AS TEXT), CAST(?20 AS TEXT) UNION ALL SELECT 10, CAST(?21 AS TEXT), CAST(?22 AS TEXT) UNION ALL SELECT 11, CAST(?23 AS TEXT), CAST(?24 AS TEXT) UNION ALL SELECT 12, CAST(?25 AS TEXT), CAST(?26 AS TEXT) UNION ALL SELECT 13, CAST(?27 AS TEXT), CAST(?28 AS TEXT) UNION ALL SELECT 14, CAST(?29 AS TEXT), CAST(?30 AS TEXT) UNION ALL SELECT 15, CAST(?31 AS TEXT), CAST(?32 AS TEXT) UNION ALL SELECT 16, CAST(?33 AS TEXT), CAST(?34 AS TEXT) UNION ALL SELECT 17, CAST(?35 AS TEXT), CAST(?36 AS TEXT) UNION ALL SELECT 18, CAST(?37 AS TEXT), CAST(?38 AS TEXT) UNION ALL SELECT 19, CAST(?39 AS TEXT), CAST(?40 AS TEXT) UNION ALL SELECT 20, CAST(?41 AS TEXT), CAST(?42 AS TEXT) UNION ALL SELECT 21, CAST(?43 AS TEXT), CAST(?44 AS TEXT) UNION ALL SELECT 22, CAST(?45 AS TEXT), CAST(?46 AS TEXT) UNION ALL SELECT 23, CAST(?47 AS TEXT), CAST(?48 AS TEXT) UNION ALL SELECT 24, CAST(?49 AS TEXT), CAST(?50 AS TEXT) UNION ALL SELECT 25, CAST(?51 AS TEXT), CAST(?52 AS TEXT) UNION ALL SELECT 26, CAST(?53 AS TEXT), CAST(?54 AS TEXT) UNION ALL SELECT 27, CAST(?55 AS TEXT), CAST(?56 AS TEXT) UNION ALL SELECT 28, CAST(?57 AS TEXT), CAST(?58 AS TEXT) UNION ALL SELECT 29, CAST(?59 AS TEXT), CAST(?60 AS TEXT) UNION ALL SELECT 30, CAST(?61 AS TEXT), CAST(?62 AS TEXT) UNION ALL SELECT 31, CAST(?63 AS TEXT), CAST(?64 AS TEXT) UNION ALL SELECT 32, CAST(?65 AS TEXT), CAST(?66 AS TEXT) UNION ALL SELECT 33, CAST(?67 AS TEXT), CAST(?68 AS TEXT) UNION ALL SELECT 34, CAST(?69 AS TEXT), CAST(?70 AS TEXT) UNION ALL SELECT 35, CAST(?71 AS TEXT), CAST(?72 AS TEXT) UNION ALL SELECT 36, CAST(?73 AS TEXT), CAST(?74 AS TEXT) UNION ALL SELECT 37, CAST(?75 AS TEXT), CAST(?76 AS TEXT) UNION ALL SELECT 38, CAST(?77 AS TEXT), CAST(?78 AS TEXT) UNION ALL SELECT 39, CAST(?79 AS TEXT), CAST(?80 AS TEXT) UNION ALL SELECT 40, CAST(?81 AS TEXT), CAST(?82 AS TEXT) UNION ALL SELECT 41, CAST(?83 AS TEXT), CAST(?84 AS TEXT) UNION ALL SELECT 42, CAST(?85 AS TEXT), CAST(?86 AS TEXT) UNION ALL SELECT 43, CAST(?87 AS TEXT), CAST(?88 AS TEXT) UNION ALL SELECT 44, CAST(?89 AS TEXT), CAST(?90 AS TEXT) UNION ALL SELECT 45, CAST(?91 AS TEXT), CAST(?92 AS TEXT) UNION ALL SELECT 46, CAST(?93 AS TEXT), CAST(?94 AS TEXT) UNION ALL SELECT 47, CAST(?95 AS TEXT), CAST(?96 AS TEXT) UNION ALL SELECT 48, CAST(?97 AS TEXT), CAST(?98 AS TEXT) UNION ALL SELECT 49, CAST(?99 AS TEXT), CAST(?100 AS TEXT) UNION ALL SELECT 50, CAST(?101 AS TEXT), CAST(?102 AS TEXT) UNION ALL SELECT 51, CAST(?103 AS TEXT), CAST(?104 AS TEXT) UNION ALL SELECT 52, CAST(?105 AS TEXT), CAST(?106 AS TEXT) UNION ALL SELECT 53, CAST(?107 AS TEXT), CAST(?108 AS TEXT) UNION ALL SELECT 54, CAST(?109 AS TEXT), CAST(?110 AS TEXT) UNION ALL SELECT 55, CAST(?111 AS TEXT), CAST(?112 AS TEXT) UNION ALL SELECT 56, CAST(?113 AS TEXT), CAST(?114 AS TEXT) UNION ALL SELECT 57, CAST(?115 AS TEXT), CAST(?116 AS TEXT) UNION ALL SELECT 58, CAST(?117 AS TEXT), CAST(?118 AS TEXT) UNION ALL SELECT 59, CAST(?119 AS TEXT), CAST(?120 AS TEXT) UNION ALL SELECT 60, CAST(?121 AS TEXT), CAST(?122 AS TEXT) UNION ALL SELECT 61, CAST(?123 AS TEXT), CAST(?124 AS TEXT) UNION ALL SELECT 62, CAST(?125 AS TEXT), CAST(?126 AS TEXT) UNION ALL SELECT 63, CAST(?127 AS TEXT), CAST(?128 AS TEXT)) AS c LEFT JOIN mvt AS m ON m.descdocu=c.k1 AND m.numedocu=c.k2 GROUP BY c.n
;;
SELECT c.n, sum(encentavos(m.debito)), sum(encentavos(m.credito)) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT) UNION ALL SELECT 2, CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 3, CAST(?7 AS TEXT), CAST(?8 AS TEXT) UNION ALL SELECT 4, CAST(?9 AS TEXT), CAST(?10 AS TEXT) UNION ALL SELECT 5, CAST(?11 AS TEXT), CAST(?12 AS TEXT) UNION ALL SELECT 6, CAST(?13 AS TEXT), CAST(?14 AS TEXT) UNION ALL SELECT 7, CAST(?15 AS TEXT), CAST(?16 AS TEXT)) AS c LEFT JOIN mvt AS m ON m.descdocu=c.k1 AND m.numedocu=c.k2 GROUP BY c.n
;;
SELECT c.n, sum(encentavos(m.debito)), sum(encentavos(m.credito)) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT) UNION ALL SELECT 2, CAST(?5 AS TEXT), CAST(?6 AS TEXT) UNION ALL SELECT 3, CAST(?7 AS TEXT), CAST(?8 AS TEXT)) AS c LEFT JOIN mvt AS m ON m.descdocu=c.k1 AND m.numedocu=c.k2 GROUP BY c.n
;;
SELECT c.n, sum(encentavos(m.debito)), sum(encentavos(m.credito)) FROM (SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, CAST(?2 AS TEXT) AS k2 UNION ALL SELECT 1, CAST(?3 AS TEXT), CAST(?4 AS TEXT)) AS c LEFT JOIN mvt AS m ON m.descdocu=c.k1 AND m.numedocu=c.k2 GROUP BY c.n
;;
SELECT Cantidad FROM PL WHERE numecuen='110505'
;;
SELECT CAST(sum(debito) AS INTEGER) FROM MVT WHERE descdocu='CE' AND numedocu='1'
;;
SELECT CAST(valor / 100 AS INT) FROM mvtCertDisp WHERE icd=20260010
;;
SELECT CAST(valor / 100 AS INT) FROM mvtOrdenPago WHERE iop=1
;;
SELECT CAST(valor / 100 AS INT) FROM mvtRegPptal WHERE irp=20260060
;;
SELECT cdp || '|' || rubro || '|' || valor || '|' || iusuario || '|' || justificacion || '|' || fecha FROM reintegros
;;
SELECT cdpAntes FROM infPpto WHERE rubro='A'
;;
SELECT cdpHastaFecha FROM infPpto WHERE rubro='A'
;;
SELECT cdpMvt FROM infPpto WHERE rubro='A'
;;
SELECT cedulanit FROM MVT
;;
SELECT cedulanit || '/' || length(detalle) || '/' || length(numecomp) || '/' || numedocu FROM MVT WHERE numecuen='110501'
;;
SELECT cedulanit, nombre, autoretiva, autoretret FROM TC WHERE cedulanit IN (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)
;;
SELECT cedulanit, nombre, autoretiva, autoretret FROM TC WHERE cedulanit IN (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?37, ?38, ?39, ?40, ?41, ?42, ?43, ?44, ?45, ?46, ?47, ?48, ?49, ?50, ?51, ?52, ?53, ?54, ?55, ?56, ?57, ?58, ?59, ?60, ?61, ?62, ?63, ?64, ?65, ?66, ?67, ?68, ?69, ?70, ?71, ?72, ?73, ?74, ?75, ?76, ?77, ?78, ?79, ?80, ?81, ?82, ?83, ?84, ?85, ?86, ?87, ?88, ?89, ?90, ?91, ?92, ?93, ?94, ?95, ?96, ?97, ?98, ?99, ?100, ?101, ?102, ?103, ?104, ?105, ?106, ?107, ?108, ?109, ?110, ?111, ?112, ?113, ?114, ?115, ?116, ?117, ?118, ?119, ?120, ?121, ?122, ?123, ?124, ?125, ?126, ?127, ?128)
;;
SELECT cedulanit, nombre, autoretiva, autoretret FROM TC WHERE cedulanit IN (SELECT cedulanit FROM asientos)
;;
SELECT centcost FROM PL WHERE numecuen='110505'
;;
SELECT clave, version FROM "docVersion" WHERE clase='OP'
;;
select clave, version from "docVersion" where clase=?
;;
SELECT clave, version FROM "docVersion" WHERE clase=?1
;;
SELECT coalesce(descdocu, ''), coalesce(numeDocu, '') FROM mvtOrdenPago WHERE iop=?1
;;
SELECT coalesce(ExigeMvtPptal, '-') || coalesce(esIngreso, '-') FROM DG WHERE CodiDocu='ZQX'
;;
SELECT coalesce(group_concat(valor), '-') FROM mvtOrdenPago WHERE iop=4
;;
SELECT coalesce(group_concat(x, ' '), '') FROM (SELECT rubro || ':' || CAST(round(valor * 100) AS INTEGER) || ':' || coalesce(fecha, '-') AS x FROM reintegros ORDER BY rowid)
;;
SELECT coalesce(irp, 'nulo') FROM mvtOrdenServicio WHERE iOrdenServicio=3
;;
SELECT coalesce(max(iop), 0) + 1 FROM mvtOrdenPago
;;
SELECT coalesce(max(valor), '-') FROM reintegros WHERE rowid=1
;;
SELECT coalesce(nombcuen, '') || '|' || coalesce(exigterc, '') || '|' || coalesce(codiveri, '') || '|' || coalesce(unidades, '') || '|' || coalesce(rubro, '') FROM PL WHERE numecuen='97_5'
;;
SELECT coalesce(rubro, '') FROM reintegros WHERE rowid=?1
;;
SELECT coalesce(rubroPptal, 'nulo') FROM mvtCertDisp WHERE icd=3
;;
SELECT coalesce(tipoAsiento, '') FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2
;;
SELECT coalesce(tipoAsiento, '-') FROM mvtMaestro WHERE descdocu='CE' AND numedocu='7'
;;
SELECT codicent FROM CC WHERE codicent IN (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)
;;
SELECT codiComp FROM CP WHERE codiComp IN (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)
;;
SELECT CodiComp || NombComp FROM CP WHERE CodiComp='QQ'
;;
SELECT codiveri FROM PL WHERE numecuen='110505'
;;
select count(*) from "articulos"
;;
select count(*) from "asientoPptal"
;;
select count(*) from "asientos"
;;
select count(*) from "asientosprog"
;;
select count(*) from "asientosProgCfg"
;;
select count(*) from "baltempestados"
;;
select count(*) from "CC"
;;
select count(*) from "certDispRubros"
;;
select count(*) from "ConfigContab"
;;
select count(*) from "CP"
;;
select count(*) from "DG"
;;
select count(*) from "docVersion"
;;
select count(*) from "imputPptalCD"
;;
select count(*) from "MVT"
;;
select count(*) from "mvtCertDisp"
;;
select count(*) from "mvtMaestro"
;;
select count(*) from "mvtOrdenPago"
;;
select count(*) from "mvtOrdenServicio"
;;
select count(*) from "mvtOrdenSumiMaestro"
;;
select count(*) from "mvtOrdenSuministro"
;;
select count(*) from "mvtPptal"
;;
select count(*) from "MvtPptalMaestro"
;;
select count(*) from "mvtRegPptal"
;;
select count(*) from "mvtVersion"
;;
select count(*) from "ordenSumiTrabajo"
;;
select count(*) from "pac"
;;
select count(*) from "permisos"
;;
select count(*) from "PL"
;;
select count(*) from "PlPpto"
;;
select count(*) from "reintegros"
;;
select count(*) from "retenciones"
;;
select count(*) from "SaldosAntes"
;;
select count(*) from "SaldosEntre"
;;
select count(*) from "TC"
;;
select count(*) from "Temp"
;;
select count(*) from "temp2"
;;
SELECT count(*) FROM "versionPausa"
;;
SELECT count(*) FROM articulos
;;
select count(*) from asientos
;;
SELECT count(*) FROM asientosprog
;;
SELECT count(*) FROM asientosprog WHERE iAstoProg=40
;;
SELECT count(*) FROM asientosProgCfg
;;
SELECT count(*) FROM asientosProgCfg WHERE iAstoProg=4
;;
SELECT count(*) FROM baltempestados
;;
SELECT count(*) FROM baltempestados WHERE length(Numecuen)<>4
;;
SELECT count(*) FROM baltempestados WHERE NuevoSaldo=0
;;
SELECT count(*) FROM CC
;;
SELECT count(*) FROM certDispRubros
;;
SELECT count(*) FROM certDispRubros WHERE icd=30
;;
SELECT count(*) FROM Config
;;
select count(*) from ConfigContab
;;
SELECT count(*) FROM contabs
;;
select count(*) from contabs where activa = 'S'
;;
select count(*) from contabs where anio=2027
;;
select count(*) from contabs where rutaContabilidad like 'pg:%|tv_a1840_1'
;;
SELECT count(*) FROM copiaPlPpto
;;
SELECT count(*) FROM copiaPlPpto WHERE iCuenta='2.3.3'
;;
select count(*) from dg where codidocu in ('CCA','CSI')
;;
select count(*) from dg where codidocu='CCA'
;;
SELECT count(*) FROM infExogena
;;
SELECT count(*) FROM infExogena WHERE itercero IS NULL AND ntercero IS NULL
;;
SELECT count(*) FROM infPpto
;;
SELECT count(*) FROM infPpto WHERE abs(apropiadoReal-(apropiado+adicionado-Reducido+trasladoMas-trasladoMenos))>0.001 OR abs(cdpHastaFecha-cdpAntes-cdpMvt)>0.001 OR abs(rpHastaFecha-rpAntes-rpMvt)>0.001 OR abs(odpHastaFecha-odpAntes-odpMvt)>0.001 OR abs(cpHastaFecha-cpAntes-cpMvt)>0.001 OR abs(disponibleCDP-(apropiadoReal-cdpHastaFecha))>0.001
;;
SELECT count(*) FROM infPpto WHERE nrubro IS NULL OR apropiado IS NULL OR cdpMvt IS NULL OR disponibleCDP IS NULL OR rpAntes IS NULL OR odpMvt IS NULL OR cpHastaFecha IS NULL
;;
SELECT count(*) FROM infPpto WHERE rubro='E' AND cdpHastaFecha=0 AND rpHastaFecha=0 AND odpHastaFecha=0 AND cpHastaFecha=0 AND cdpAntes=0 AND cpMvt=0
;;
select count(*) from mvt
;;
SELECT count(*) FROM MVT WHERE cedulanit='A1'
;;
select count(*) from mvt where debito=30
;;
SELECT count(*) FROM mvt WHERE descdocu IN ('_OP', 'CE')
;;
SELECT count(*) FROM MVT WHERE descdocu<>'_OP'
;;
SELECT count(*) FROM MVT WHERE descdocu='_OP' AND numedocu IN ('4','6')
;;
select count(*) from mvt where descdocu='CCA' and (numecuen like '8%' or numecuen like '9%' or numecuen like '1%')
;;
SELECT count(*) FROM mvt WHERE descdocu='CD'
;;
SELECT count(*) FROM MVT WHERE descdocu='CE' AND numedocu='1'
;;
select count(*) from mvt where fecha='2026-12-31' and numedocu='1'
;;
select count(*) from mvt where numecuen >= '4' or numecuen < '1'
;;
SELECT count(*) FROM MVT WHERE numecuen='110505'
;;
SELECT count(*) FROM MVT WHERE numedocu='6'
;;
SELECT count(*) FROM mvtCertDisp
;;
SELECT count(*) FROM mvtCertDisp AS c WHERE (SELECT sum(valor) FROM mvtRegPptal AS r WHERE r.ICD=c.icd) > c.valor + 0.005
;;
SELECT count(*) FROM mvtCertDisp WHERE icd=2
;;
SELECT count(*) FROM mvtMaestro
;;
select count(*) from mvtmaestro where descdocu<>'CSI'
;;
SELECT count(*) FROM mvtMaestro WHERE descdocu='_OP' AND numedocu='1'
;;
SELECT count(*) FROM mvtMaestro WHERE descdocu='CCA'
;;
SELECT count(*) FROM mvtMaestro WHERE descuadre = 0
;;
SELECT count(*) FROM mvtMaestro WHERE detalle IN ('tarde', 'ajeno')
;;
SELECT count(*) FROM mvtMaestro WHERE numedocu IN ('900', '901')
;;
SELECT count(*) FROM mvtMaestro WHERE numedocu='A'
;;
SELECT count(*) FROM mvtOrdenPago
;;
SELECT count(*) FROM mvtOrdenPago WHERE iop=1
;;
SELECT count(*) FROM mvtOrdenServicio
;;
SELECT count(*) FROM mvtOrdenServicio WHERE iOrdenServicio=20260160
;;
SELECT count(*) FROM mvtOrdenServicio WHERE irp IS NOT NULL
;;
SELECT count(*) FROM mvtOrdenServicio WHERE irp=30
;;
SELECT count(*) FROM mvtOrdenSumiMaestro
;;
SELECT count(*) FROM mvtOrdenSumiMaestro WHERE iOrdenSuministro=7
;;
SELECT count(*) FROM mvtOrdenSuministro
;;
SELECT count(*) FROM mvtOrdenSuministro AS r JOIN mvtOrdenSumiMaestro AS m ON m.iOrdenSuministro=r.iOrdenSuministro WHERE r.cantidad <> CAST(substr(m.detalle, 8) AS REAL)
;;
SELECT count(*) FROM mvtOrdenSuministro WHERE iOrdenSuministro=1
;;
SELECT count(*) FROM mvtOrdenSuministro WHERE iOrdenSuministro=7 AND iArticulo='B2'
;;
SELECT count(*) FROM mvtPptal
;;
SELECT count(*) FROM mvtPptal WHERE icuenta='2.3.2'
;;
SELECT count(*) FROM mvtPptal WHERE iMvtPptal='A4'
;;
SELECT count(*) FROM mvtPptal WHERE ingreso IS NULL OR egreso IS NULL
;;
SELECT count(*) FROM MvtPptalMaestro
;;
SELECT count(*) FROM MvtPptalMaestro WHERE iMvtPptal='A1'
;;
SELECT count(*) FROM MvtPptalMaestro WHERE tipoMvtPptal='TRA' AND iMvtPptal LIKE 'T1-%'
;;
SELECT count(*) FROM mvtRegPptal
;;
SELECT count(*) FROM mvtRegPptal AS r WHERE (SELECT sum(valor) FROM mvtOrdenPago AS o WHERE o.IRP=r.irp) > r.valor + 0.005
;;
SELECT count(*) FROM mvtRegPptal WHERE irp=1
;;
SELECT count(*) FROM ordenSumiTrabajo
;;
SELECT count(*) FROM pac
;;
SELECT count(*) FROM pac WHERE icd=4
;;
SELECT count(*) FROM permisos
;;
SELECT count(*) FROM PL
;;
SELECT count(*) FROM PL WHERE nombcuen = 'Sin indice'
;;
SELECT count(*) FROM PL WHERE numecuen='4_'
;;
SELECT count(*) FROM PL WHERE numecuen='97_5' AND codiveri IS NULL
;;
SELECT count(*) FROM PlPpto
;;
SELECT count(*) FROM PlPpto WHERE iCuenta='1.5'
;;
SELECT count(*) FROM PlPpto WHERE tipoCuenta='E' AND iCuenta='7'
;;
SELECT count(*) FROM reintegros
;;
SELECT count(*) FROM saldoRubros WHERE disponible<>0
;;
SELECT count(*) FROM saldoRubros WHERE icuenta='2.1.2.02.01.0001.9'
;;
SELECT count(*) FROM SaldosAntes
;;
SELECT count(*) FROM SaldosEntre
;;
SELECT count(*) FROM TC
;;
SELECT count(*) FROM TC WHERE CedulaNIT IN ('A1', 'B2')
;;
SELECT count(*) FROM TC WHERE CedulaNIT IS NULL
;;
SELECT count(*) FROM TC WHERE CedulaNIT='55'
;;
SELECT count(*) FROM temp2 WHERE descdocu = 'CE' AND length(numedocu) = 3
;;
SELECT count(*) FROM temp2 WHERE nombcuen LIKE 'CE  1__  de:%'
;;
SELECT count(*) || '/' || CAST(sum(debito) / 100 AS INT) FROM MVT WHERE descdocu='_OP' AND numedocu='1'
;;
SELECT count(*) || '/' || coalesce(sum(debito), 0) || '/' || coalesce(min(fecha), '') FROM MVT WHERE descdocu='CE' AND numedocu='100'
;;
SELECT count(*) || '/' || count(DISTINCT detalle) FROM MVT WHERE descdocu='CE' AND numedocu='900'
;;
SELECT count(*) || '/' || detalle FROM mvtMaestro WHERE numedocu='31'
;;
SELECT count(*) || '/' || detalle || '/' || valor || '/' || qitems || '/' || iusuario FROM mvtMaestro
;;
SELECT count(*) || '/' || sum(coalesce(ingreso,0)) FROM mvtPptal
;;
SELECT count(*) || '/' || sum(debito) FROM MVT
;;
SELECT count(*) || '/' || sum(debito) || '/' || min(fecha) FROM MVT
;;
SELECT count(*) || '|' || coalesce(min(detalle), '-') || '|' || coalesce(CAST(round(sum(debito) * 100) AS INTEGER), 0) FROM MVT WHERE descdocu='CE' AND numedocu='30'
;;
SELECT count(*) || '|' || detalle || '|' || valor FROM mvtMaestro WHERE numedocu='100'
;;
SELECT count(*) || '|' || group_concat(DISTINCT detalle) FROM MVT WHERE descdocu='CE' AND numedocu='106'
;;
SELECT count(*) || '|' || group_concat(DISTINCT detalle) || '|' || sum(debito) FROM MVT WHERE descdocu='_OP' AND numedocu='101'
;;
SELECT count(*) || '|' || printf('%.2f', sum(debito)) FROM MVT WHERE numedocu='20260005'
;;
SELECT count(*) || '|' || sum(coalesce(debito, 0)) || '|' || sum(coalesce(credito, 0)) FROM MVT WHERE descdocu='_OP' AND numedocu='4'
;;
SELECT count(*) || '|' || sum(debito) FROM mvt WHERE descdocu='CE' AND numedocu='105'
;;
SELECT count(*) || '|' || sum(debito) FROM MVT WHERE numedocu='5'
;;
SELECT count(*) || '|' || sum(debito) || '|' || sum(credito) FROM mvt WHERE descdocu='CD' AND numedocu='109'
;;
SELECT count(*) || '|' || total(debito) || '|' || total(credito) FROM mvt
;;
SELECT count(*) || '|' || version FROM MvtPptalMaestro WHERE iMvtPptal='V1'
;;
SELECT count(*) || Activa FROM contabs WHERE anio = 2027
;;
SELECT count(*) || Activa || NContabilidad FROM contabs WHERE anio = 2027
;;
SELECT count(*), sum(encentavos(valor)), sum(CASE WHEN ICD IS NULL OR ICD=0 OR CAST(ICD AS TEXT)='' THEN 1 ELSE 0 END), (SELECT sum(encentavos(valor)) FROM mvtOrdenPago WHERE IRP=?1), (SELECT sum(encentavos(valor)) FROM mvtOrdenServicio WHERE irp=?1), (SELECT sum(encentavos(valorTotal)) FROM mvtOrdenSumiMaestro WHERE irp=?1) FROM mvtRegPptal WHERE irp=?1
;;
SELECT count(*)||'/'||sum(debito) FROM MVT WHERE descdocu='_OP'
;;
SELECT count(*)||'/'||sum(valor) FROM mvtOrdenPago
;;
SELECT count(*)||'|'||sum(valor)||'|'||max(valorCheque) FROM mvtOrdenPago
;;
SELECT cpAntes FROM infPpto WHERE rubro='A'
;;
SELECT cpHastaFecha FROM infPpto WHERE rubro='A'
;;
SELECT cpMvt FROM infPpto WHERE rubro='A'
;;
SELECT Credito FROM SaldosEntre WHERE numecuen='417005'
;;
select credito || ' ' || debito from mvt where descdocu='CCA' and numecuen='311001'
;;
select credito || ' ' || debito from mvt where descdocu='CCA' and numecuen='590501' order by debito desc
;;
select credito || ' ' || debito from mvt where numecuen='311001'
;;
SELECT credito || '' FROM MVT WHERE descdocu='CCA' AND numecuen='311001'
;;
select debito || ' ' || credito from mvt where descdocu='CCA' and numecuen='590501'
;;
select debito || ' ' || credito from mvt where numecuen='110505' and cedulanit='900'
;;
select debito || '' from mvt where descdocu='CSI' and numecuen='110505' and cedulanit='900'
;;
SELECT descDocu FROM asientosProgCfg WHERE iAstoProg=4
;;
SELECT descdocu FROM mvtMaestro WHERE numedocu='E'
;;
SELECT descdocu || numedocu || '|' || valor || '|' || op1 || '|' || fecha FROM mvtMaestro WHERE descdocu='CP'
;;
SELECT descdocu, numedocu, sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM Temp GROUP BY descdocu, numedocu ORDER BY descdocu, numedocu
;;
SELECT descServicio FROM mvtOrdenServicio WHERE iOrdenServicio=3
;;
select descuadre from mvtmaestro
;;
select Detalle from asientosProgCfg where iAstoProg=1
;;
SELECT detalle FROM MVT WHERE numedocu='200' AND credito>0
;;
SELECT detalle FROM MVT WHERE numedocu='304' AND cedulanit='T65'
;;
SELECT detalle FROM MVT WHERE numedocu='304' ORDER BY rowid DESC LIMIT 1
;;
SELECT detalle FROM mvtMaestro
;;
SELECT detalle FROM mvtMaestro WHERE descdocu='CE' AND numedocu='72'
;;
SELECT detalle FROM mvtOrdenSumiMaestro WHERE iOrdenSuministro=41
;;
SELECT detalle FROM MvtPptalMaestro WHERE iMvtPptal='TR1'
;;
SELECT detalle || '/' || fecha FROM mvtMaestro WHERE numedocu='30'
;;
SELECT detalle || '/' || valor FROM mvtMaestro WHERE numedocu='41'
;;
SELECT direccion FROM infExogena WHERE itercero='900'
;;
SELECT direccion || telefono || grado || grupo || tipoDocumento || dpto FROM TC WHERE CedulaNIT='79111'
;;
SELECT disponible FROM saldoRubros WHERE icuenta='2.3.2'
;;
SELECT disponibleCDP FROM infPpto WHERE rubro='A'
;;
SELECT DISTINCT descdocu FROM mvtOrdenPago WHERE iop>=?1 AND descdocu IS NOT NULL
;;
SELECT DISTINCT numedocu FROM mvt WHERE descdocu=?1 AND numedocu IS NOT NULL UNION SELECT DISTINCT numedocu FROM mvtMaestro WHERE descdocu=?1 AND numedocu IS NOT NULL UNION SELECT DISTINCT numeDocu FROM mvtOrdenPago WHERE coalesce(descdocu, ?1)=?1 AND numeDocu IS NOT NULL
;;
SELECT dpto || '|' || coalesce(ciudad, '') FROM TC WHERE CedulaNIT='700'
;;
SELECT encentavos(debito) FROM MVT WHERE descdocu='ZZ' AND numedocu='X1'
;;
SELECT exigterc FROM PL WHERE numecuen='110505'
;;
SELECT exigterc || coalesce(Cantidad, '-') || coalesce(unidades, '-') || centcost || codiveri FROM PL WHERE numecuen='110505'
;;
SELECT EXISTS (SELECT 1 FROM mvt WHERE descdocu=?1 AND numedocu=?2) OR EXISTS (SELECT 1 FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2)
;;
SELECT fecha FROM MVT WHERE descdocu='CCA'
;;
SELECT fecha FROM mvtMaestro
;;
SELECT fecha FROM mvtMaestro WHERE numedocu='B'
;;
SELECT fecha FROM MvtPptalMaestro WHERE iMvtPptal='AP1'
;;
SELECT fecha || '/' || valor || '/' || qitems || '/' || descuadre || '/' || iusuario FROM mvtMaestro WHERE descdocu='CE' AND numedocu='100'
;;
SELECT fecha, descdocu, numedocu, data, nombcuen, debito, credito FROM temp2 ORDER BY rowid
;;
SELECT group_concat(CedulaNIT) FROM (SELECT CedulaNIT FROM TC WHERE CedulaNIT IS NOT NULL ORDER BY CedulaNIT)
;;
SELECT group_concat(CedulaNIT) FROM TC WHERE CedulaNIT IS NOT NULL
;;
SELECT group_concat(clase || clave || ':' || version, ' ') FROM (SELECT * FROM docVersion WHERE clase<>'TB' ORDER BY clase)
;;
SELECT group_concat(coalesce(cedulanit, '-'), ' ') FROM (SELECT cedulanit FROM MVT ORDER BY rowid)
;;
select group_concat(coalesce(debito, '-') || ':' || coalesce(credito, '-'), ',') from mvt where descdocu='CE'
;;
SELECT group_concat(coalesce(descdocu, '-') || '/' || coalesce(numedocu, '-') || '/' || fecha || '/' || qitems, ' ') FROM (SELECT * FROM mvtMaestro WHERE descdocu IS NULL OR numedocu IS NULL OR numedocu='300' ORDER BY descdocu, numedocu)
;;
SELECT group_concat(CodiCent) FROM CC
;;
SELECT group_concat(CodiComp) FROM CP WHERE CodiComp IN ('PU', 'PL')
;;
select group_concat(codidocu) from dg
;;
SELECT group_concat(CodiDocu) FROM DG WHERE CodiDocu LIKE 'Z%'
;;
SELECT group_concat(debito || '/' || credito || '/' || fecha, ';') FROM MVT WHERE descdocu='CE' AND numedocu='101'
;;
SELECT group_concat(debito || '/' || credito, ';') FROM MVT
;;
SELECT group_concat(debito || '/' || credito, ';') FROM MVT WHERE numedocu='103'
;;
SELECT group_concat(descComp || numeComp) FROM MVT WHERE numedocu='7'
;;
SELECT group_concat(desccomp) FROM MVT WHERE numedocu='301'
;;
select group_concat(descdocu || numecuen || ':' || debito || ':' || credito) from mvt
;;
SELECT group_concat(descdocu || numedocu || ':' || ifnull(op1, '-')) FROM (SELECT * FROM mvtMaestro ORDER BY rowid)
;;
select group_concat(descdocu || numedocu || ':' || version) from mvtVersion
;;
SELECT group_concat(descdocu || numedocu || ':' || version, ' ') FROM (SELECT * FROM mvtVersion ORDER BY descdocu, numedocu)
;;
select group_concat(descdocu || qitems || ':' || valor) from mvtmaestro
;;
SELECT group_concat(detalle) || '/' || (SELECT printf('%.2f', valor) FROM mvtMaestro WHERE descdocu='CE' AND numedocu='40') FROM MVT WHERE descdocu='CE' AND numedocu='40'
;;
select group_concat(distinct cedulanit) from mvt where descdocu='CE'
;;
SELECT group_concat(DISTINCT detalle) FROM MVT WHERE descdocu='_OP' AND numedocu='5'
;;
SELECT group_concat(DISTINCT detalle) || '|' || sum(debito) FROM mvt WHERE descdocu='_OP' AND numedocu='101'
;;
SELECT group_concat(DISTINCT fecha) FROM MVT
;;
SELECT group_concat(DISTINCT icd) FROM mvtRegPptal
;;
SELECT group_concat(DISTINCT iMvtPptal) FROM mvtPptal
;;
SELECT group_concat(DISTINCT numedocu) FROM MVT WHERE descdocu='_OP'
;;
SELECT group_concat(iArticulo || ':' || nArticulo, ',') FROM (SELECT * FROM articulos ORDER BY 1)
;;
SELECT group_concat(iArticulo || '=' || cantidad || 'x' || valorUnit, ';') FROM mvtOrdenSuministro
;;
select group_concat(iAstoProg || ':' || coalesce(descDocu, ''), ',') from asientosProgCfg
;;
select group_concat(iAstoProg || descDocu, ',') from asientosProgCfg
;;
select group_concat(iAstoProg || numeCuen, ',') from asientosProg
;;
select group_concat(iAstoProg, ',') from asientosProgCfg
;;
SELECT group_concat(icd || ':' || rubroPptal || '=' || valor) FROM certDispRubros
;;
SELECT group_concat(icd || '=' || coalesce(objetoGasto, ''), ',') FROM (SELECT * FROM mvtCertDisp ORDER BY icd)
;;
SELECT group_concat(icd || '=' || m2) FROM pac
;;
SELECT group_concat(icd || '=' || valor) FROM (SELECT * FROM certDispRubros ORDER BY icd)
;;
SELECT group_concat(icd || '=' || valor) FROM (SELECT * FROM mvtCertDisp ORDER BY icd)
;;
SELECT group_concat(icd || '=' || valor) FROM mvtCertDisp
;;
SELECT group_concat(icd) FROM (SELECT icd FROM mvtCertDisp ORDER BY 1)
;;
SELECT group_concat(icd) FROM mvtCertDisp
;;
SELECT group_concat(icd, ',') FROM (SELECT icd FROM certDispRubros ORDER BY icd)
;;
SELECT group_concat(icd, ',') FROM (SELECT icd FROM mvtCertDisp ORDER BY icd)
;;
SELECT group_concat(icd, ',') FROM (SELECT icd FROM mvtRegPptal ORDER BY icd)
;;
SELECT group_concat(icd, ',') FROM (SELECT icd FROM pac ORDER BY icd)
;;
SELECT group_concat(icuenta || ':' || coalesce(ingreso, 'nulo') || '/' || egreso, ';') FROM mvtPptal WHERE iMvtPptal='T2'
;;
SELECT group_concat(icuenta || ':' || coalesce(ingreso, 0) || '/' || coalesce(egreso, 0), ',') FROM (SELECT * FROM mvtPptal WHERE iMvtPptal='A1' AND tipoMvtPptal='ADD' ORDER BY icuenta)
;;
SELECT group_concat(icuenta || '=' || disponible, ' ') FROM saldoRubros
;;
SELECT group_concat(id) FROM contador
;;
SELECT group_concat(iMvtPptal || tipoMvtPptal || fecha || iUsuario, ',') FROM MvtPptalMaestro
;;
SELECT group_concat(iMvtPptal) FROM MvtPptalMaestro
;;
SELECT group_concat(iop || '/' || valor || '/' || coalesce(numeroCheque, '')) FROM mvtOrdenPago
;;
SELECT group_concat(iop || '/' || valor) FROM mvtOrdenPago
;;
SELECT group_concat(iop || ':' || coalesce(numeDocu, '')) FROM (SELECT * FROM mvtOrdenPago ORDER BY iop)
;;
SELECT group_concat(iop || ':' || numeDocu) FROM (SELECT * FROM mvtOrdenPago ORDER BY iop)
;;
SELECT group_concat(iop || ':' || numedocu, ',') FROM (SELECT * FROM mvtOrdenPago ORDER BY iop)
;;
SELECT group_concat(iop || '>' || IRP) FROM mvtOrdenPago WHERE iop=40
;;
SELECT group_concat(iop, ',') FROM (SELECT iop FROM mvtOrdenPago WHERE iop IS NOT NULL ORDER BY 1)
;;
SELECT group_concat(iop||':'||valor||':'||numeDocu, ',') FROM (SELECT * FROM mvtOrdenPago ORDER BY iop)
;;
SELECT group_concat(iOrdenServicio) FROM (SELECT iOrdenServicio FROM mvtOrdenServicio ORDER BY 1)
;;
SELECT group_concat(iOrdenServicio) FROM mvtOrdenServicio
;;
SELECT group_concat(iOrdenServicio, ',') FROM (SELECT iOrdenServicio FROM mvtOrdenServicio ORDER BY 1)
;;
SELECT group_concat(iOrdenSuministro || ':' || iArticulo) FROM mvtOrdenSuministro
;;
SELECT group_concat(iOrdenSuministro) FROM mvtOrdenSumiMaestro
;;
SELECT group_concat(iOrdenSuministro, ',') FROM (SELECT iOrdenSuministro FROM mvtOrdenSumiMaestro ORDER BY 1)
;;
SELECT group_concat(iOrdenSuministro, ',') FROM (SELECT iOrdenSuministro FROM mvtOrdenSuministro ORDER BY 1)
;;
SELECT group_concat(irp || '=' || valor) FROM (SELECT * FROM mvtRegPptal ORDER BY irp)
;;
SELECT group_concat(irp || '=' || valor) FROM mvtRegPptal
;;
SELECT group_concat(irp || '>' || ICD) FROM mvtRegPptal
;;
SELECT group_concat(irp || '>' || ICD) FROM mvtRegPptal WHERE irp=9
;;
SELECT group_concat(irp) FROM (SELECT irp FROM mvtRegPptal ORDER BY 1)
;;
SELECT group_concat(irp) FROM mvtRegPptal
;;
SELECT group_concat(irp, ',') FROM (SELECT irp FROM mvtOrdenPago WHERE irp IS NOT NULL ORDER BY 1)
;;
SELECT group_concat(irp, ',') FROM (SELECT irp FROM mvtOrdenServicio WHERE irp IS NOT NULL ORDER BY 1)
;;
SELECT group_concat(irp, ',') FROM (SELECT irp FROM mvtOrdenSumiMaestro WHERE irp IS NOT NULL ORDER BY 1)
;;
SELECT group_concat(irp, ',') FROM (SELECT irp FROM mvtRegPptal WHERE irp IS NOT NULL ORDER BY 1)
;;
select group_concat(l, ',') from (select iAstoProg || numeCuen || naturaleza as l from asientosProg order by iAstoProg) t
;;
SELECT group_concat(numecuen || '/' || ifnull(cedulanit,'-') || '/' || debito || '/' || credito || '/' || fecha || '/' || detalle, ';') FROM (SELECT * FROM MVT WHERE descdocu='CE' AND numedocu='100' ORDER BY rowid)
;;
SELECT group_concat(numecuen || ':' || coalesce(cedulanit, '-') || ':' || debito || ':' || credito, ' ') FROM (SELECT * FROM MVT ORDER BY numecuen, cedulanit)
;;
SELECT group_concat(numecuen || ':' || coalesce(debito, '') || ':' || coalesce(credito, ''), ',') FROM (SELECT * FROM MVT WHERE descdocu='_OP' AND numedocu='1' ORDER BY rowid)
;;
select group_concat(numecuen || ':' || coalesce(debito, '-') || ':' || coalesce(credito, '-') || ':' || cedulanit || ':' || desccomp || numecomp, ',') from mvt where descdocu='CE'
;;
SELECT group_concat(numecuen || ':' || coalesce(rubro, 'nulo'), ',') FROM (SELECT * FROM MVT WHERE descdocu='IN' ORDER BY rowid)
;;
select group_concat(numecuen || ':' || debito || ':' || credito) from mvt
;;
select group_concat(numecuen || ':' || debito || ':' || credito) from mvt where descdocu='CCA'
;;
SELECT group_concat(numecuen || ':' || debito || ':' || credito, ' ') FROM (SELECT * FROM MVT WHERE descdocu='CCA' ORDER BY rowid)
;;
SELECT group_concat(numecuen || ':' || printf('%.2f', debito) || ':' || printf('%.2f', credito) || ':' || detalle, ' ') FROM MVT WHERE descdocu='CE' AND numedocu='42'
;;
select group_concat(numeCuen || naturaleza, ',') from asientosProg where iAstoProg=1
;;
SELECT group_concat(numecuen) FROM (SELECT numecuen FROM MVT WHERE descdocu='CE' AND numedocu='70' ORDER BY rowid)
;;
SELECT group_concat(numecuen, ' ') FROM (SELECT numecuen FROM copiaMvt ORDER BY rowid)
;;
SELECT group_concat(numecuen, ' ') FROM (SELECT numecuen FROM MVT ORDER BY rowid)
;;
SELECT group_concat(numecuen||':'||coalesce(debito,'')||':'||coalesce(credito,'')||':'||cedulanit||':'||detalle||':'||fecha, ',') FROM (SELECT * FROM MVT WHERE descdocu='_OP' ORDER BY rowid)
;;
select group_concat(numedocu || ':' || coalesce(detalle, '-') || ':' || coalesce(debito, credito), ',') from mvt where descdocu='CE'
;;
SELECT group_concat(numedocu || ':' || debito) FROM MVT WHERE debito > 0
;;
SELECT group_concat(numedocu) FROM (SELECT DISTINCT numedocu FROM mvtMaestro WHERE descdocu='_OP' ORDER BY 1)
;;
SELECT group_concat(numedocu) FROM (SELECT numedocu FROM mvtMaestro ORDER BY 1)
;;
select group_concat(numedocu) from mvtMaestro
;;
SELECT group_concat(numedocu) FROM mvtMaestro ORDER BY numedocu
;;
SELECT group_concat(numedocu) FROM mvtMaestro WHERE descdocu='_OP'
;;
SELECT group_concat(numedocu, ',') FROM (SELECT numedocu FROM MVT WHERE numedocu IS NOT NULL ORDER BY 1)
;;
SELECT group_concat(numedocu, ',') FROM (SELECT numedocu FROM mvtMaestro WHERE descdocu='_OP' ORDER BY numedocu)
;;
SELECT group_concat(numedocu, ',') FROM (SELECT numedocu FROM mvtMaestro WHERE numedocu IS NOT NULL ORDER BY 1)
;;
SELECT group_concat(rowid) FROM (SELECT rowid FROM MVT WHERE numedocu='70' ORDER BY rowid)
;;
SELECT group_concat(rubro) FROM (SELECT rubro FROM infPpto ORDER BY rubro)
;;
SELECT group_concat(rubro, char(10)) FROM (SELECT rubro FROM infPpto ORDER BY rubro)
;;
SELECT group_concat(rubroPptal || '=' || valor) FROM certDispRubros
;;
SELECT group_concat(rubroPptal || '=' || valor, ',') FROM (SELECT * FROM certDispRubros WHERE icd=1 ORDER BY rubroPptal)
;;
SELECT group_concat(tipoMvtPptal) FROM MvtPptalMaestro
;;
SELECT group_concat(valor || '/' || fecha) FROM reintegros
;;
SELECT group_concat(x, ' ') FROM (SELECT numedocu || '=' || min(detalle) || '/' || count(*) || '/' || CAST(sum(coalesce(debito, 0)) AS INTEGER) AS x FROM MVT WHERE descdocu='_OP' GROUP BY numedocu ORDER BY cast(numedocu AS integer))
;;
SELECT group_concat(x, ',') FROM (SELECT icuenta || tipoCuenta || ':' || coalesce(ingreso, 'nulo') || '/' || coalesce(egreso, 'nulo') AS x FROM mvtPptal WHERE iMvtPptal='AD1' AND tipoMvtPptal='ADD' ORDER BY 1)
;;
SELECT group_concat(x, ',') FROM (SELECT tipoMvtPptal || iMvtPptal || icuenta AS x FROM mvtPptal ORDER BY 1)
;;
SELECT group_concat(x, ';') FROM (SELECT debito || '/' || credito AS x FROM MVT ORDER BY x)
;;
SELECT group_concat(x, ';') FROM (SELECT debito || '/' || credito AS x FROM MVT WHERE numedocu='10' ORDER BY x)
;;
SELECT group_concat(x, ';') FROM (SELECT iOrdenServicio || ',' || itercero || ',' || irp || ',' || valor || ',' || descServicio AS x FROM mvtOrdenServicio ORDER BY iOrdenServicio)
;;
SELECT group_concat(x, ';') FROM (SELECT iOrdenSuministro || ',' || iArticulo || ',' || cantidad || ',' || valorUnit AS x FROM mvtOrdenSuministro ORDER BY 1)
;;
SELECT group_concat(x, ';') FROM (SELECT iOrdenSuministro || ',' || qItems || ',' || valorTotal || ',' || irp AS x FROM mvtOrdenSumiMaestro ORDER BY 1)
;;
SELECT ICargo1 FROM ConfigContab
;;
SELECT icd FROM certDispRubros
;;
SELECT icd FROM mvtCertDisp
;;
SELECT ICD FROM mvtRegPptal
;;
SELECT icd FROM mvtRegPptal WHERE irp=2
;;
SELECT icd FROM pac
;;
SELECT icd || '|' || FechaExped || '|' || objetoGasto || '|' || valor || '|' || vigFiscal FROM mvtCertDisp
;;
SELECT ICD || '|' || valor FROM mvtRegPptal WHERE irp=20260001
;;
SELECT ICD || '|' || valor || '|' || func || '|' || inv || '|' || itercero FROM mvtRegPptal WHERE irp=20260001
;;
SELECT icd || '|' || valor || '|' || m2 || '|' || coalesce(m1, 'nulo') FROM mvtCertDisp JOIN pac USING (icd)
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(valor)) AS total FROM reintegros WHERE rubro IN (?1) GROUP BY rubro UNION ALL SELECT rubropptal AS rubro, 3 AS parte, sum(encentavos(valor)) AS total FROM certDispRubros WHERE rubropptal IN (?1) AND rubropptal<>'' GROUP BY rubropptal UNION ALL SELECT cdp.rubropptal AS rubro, 4 AS parte, sum(encentavos(cdp.valor)) AS total FROM mvtCertDisp AS cdp WHERE cdp.rubropptal IN (?1) AND cdp.rubropptal<>'' AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd) GROUP BY cdp.rubropptal
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(valor)) AS total FROM reintegros WHERE rubro IN (?1,?2) GROUP BY rubro UNION ALL SELECT rubropptal AS rubro, 3 AS parte, sum(encentavos(valor)) AS total FROM certDispRubros WHERE rubropptal IN (?1,?2) AND rubropptal<>'' GROUP BY rubropptal UNION ALL SELECT cdp.rubropptal AS rubro, 4 AS parte, sum(encentavos(cdp.valor)) AS total FROM mvtCertDisp AS cdp WHERE cdp.rubropptal IN (?1,?2) AND cdp.rubropptal<>'' AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd) GROUP BY cdp.rubropptal
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(valor)) AS total FROM reintegros WHERE rubro IN (?1,?2,?3) GROUP BY rubro UNION ALL SELECT rubropptal AS rubro, 3 AS parte, sum(encentavos(valor)) AS total FROM certDispRubros WHERE rubropptal IN (?1,?2,?3) AND rubropptal<>'' GROUP BY rubropptal UNION ALL SELECT cdp.rubropptal AS rubro, 4 AS parte, sum(encentavos(cdp.valor)) AS total FROM mvtCertDisp AS cdp WHERE cdp.rubropptal IN (?1,?2,?3) AND cdp.rubropptal<>'' AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd) GROUP BY cdp.rubropptal
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(valor)) AS total FROM reintegros WHERE rubro IN (?1,?2,?3,?4,?5) GROUP BY rubro UNION ALL SELECT rubropptal AS rubro, 3 AS parte, sum(encentavos(valor)) AS total FROM certDispRubros WHERE rubropptal IN (?1,?2,?3,?4,?5) AND rubropptal<>'' GROUP BY rubropptal UNION ALL SELECT cdp.rubropptal AS rubro, 4 AS parte, sum(encentavos(cdp.valor)) AS total FROM mvtCertDisp AS cdp WHERE cdp.rubropptal IN (?1,?2,?3,?4,?5) AND cdp.rubropptal<>'' AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd) GROUP BY cdp.rubropptal
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5,?6,?7,?8,?9) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5,?6,?7,?8,?9) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(valor)) AS total FROM reintegros WHERE rubro IN (?1,?2,?3,?4,?5,?6,?7,?8,?9) GROUP BY rubro UNION ALL SELECT rubropptal AS rubro, 3 AS parte, sum(encentavos(valor)) AS total FROM certDispRubros WHERE rubropptal IN (?1,?2,?3,?4,?5,?6,?7,?8,?9) AND rubropptal<>'' GROUP BY rubropptal UNION ALL SELECT cdp.rubropptal AS rubro, 4 AS parte, sum(encentavos(cdp.valor)) AS total FROM mvtCertDisp AS cdp WHERE cdp.rubropptal IN (?1,?2,?3,?4,?5,?6,?7,?8,?9) AND cdp.rubropptal<>'' AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd) GROUP BY cdp.rubropptal
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(valor)) AS total FROM reintegros WHERE rubro IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37) GROUP BY rubro UNION ALL SELECT rubropptal AS rubro, 3 AS parte, sum(encentavos(valor)) AS total FROM certDispRubros WHERE rubropptal IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37) AND rubropptal<>'' GROUP BY rubropptal UNION ALL SELECT cdp.rubropptal AS rubro, 4 AS parte, sum(encentavos(cdp.valor)) AS total FROM mvtCertDisp AS cdp WHERE cdp.rubropptal IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37) AND cdp.rubropptal<>'' AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd) GROUP BY cdp.rubropptal
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41,?42,?43,?44,?45,?46,?47,?48,?49,?50) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41,?42,?43,?44,?45,?46,?47,?48,?49,?50) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(valor)) AS total FROM reintegros WHERE rubro IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41,?42,?43,?44,?45,?46,?47,?48,?49,?50) GROUP BY rubro UNION ALL SELECT rubropptal AS rubro, 3 AS parte, sum(encentavos(valor)) AS total FROM certDispRubros WHERE rubropptal IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41,?42,?43,?44,?45,?46,?47,?48,?49,?50) AND rubropptal<>'' GROUP BY rubropptal UNION ALL SELECT cdp.rubropptal AS rubro, 4 AS parte, sum(encentavos(cdp.valor)) AS total FROM mvtCertDisp AS cdp WHERE cdp.rubropptal IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41,?42,?43,?44,?45,?46,?47,?48,?49,?50) AND cdp.rubropptal<>'' AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd) GROUP BY cdp.rubropptal
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1) AND tipoCuenta='E' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(valor)) AS total FROM reintegros WHERE rubro IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1) GROUP BY rubro UNION ALL SELECT rubropptal AS rubro, 3 AS parte, sum(encentavos(valor)) AS total FROM certDispRubros WHERE rubropptal IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1) AND rubropptal<>'' GROUP BY rubropptal UNION ALL SELECT cdp.rubropptal AS rubro, 4 AS parte, sum(encentavos(cdp.valor)) AS total FROM mvtCertDisp AS cdp WHERE cdp.rubropptal IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1) AND cdp.rubropptal<>'' AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd) GROUP BY cdp.rubropptal
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(credito)) AS total FROM mvt WHERE rubro IN (?1) GROUP BY rubro UNION ALL SELECT rubro AS rubro, 3 AS parte, sum(encentavos(debito)) AS total FROM mvt WHERE rubro IN (?1) GROUP BY rubro
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(credito)) AS total FROM mvt WHERE rubro IN (?1,?2) GROUP BY rubro UNION ALL SELECT rubro AS rubro, 3 AS parte, sum(encentavos(debito)) AS total FROM mvt WHERE rubro IN (?1,?2) GROUP BY rubro
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(credito)) AS total FROM mvt WHERE rubro IN (?1,?2,?3) GROUP BY rubro UNION ALL SELECT rubro AS rubro, 3 AS parte, sum(encentavos(debito)) AS total FROM mvt WHERE rubro IN (?1,?2,?3) GROUP BY rubro
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(credito)) AS total FROM mvt WHERE rubro IN (?1,?2,?3,?4,?5) GROUP BY rubro UNION ALL SELECT rubro AS rubro, 3 AS parte, sum(encentavos(debito)) AS total FROM mvt WHERE rubro IN (?1,?2,?3,?4,?5) GROUP BY rubro
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41,?42,?43,?44,?45,?46,?47,?48,?49,?50) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41,?42,?43,?44,?45,?46,?47,?48,?49,?50) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(credito)) AS total FROM mvt WHERE rubro IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41,?42,?43,?44,?45,?46,?47,?48,?49,?50) GROUP BY rubro UNION ALL SELECT rubro AS rubro, 3 AS parte, sum(encentavos(debito)) AS total FROM mvt WHERE rubro IN (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41,?42,?43,?44,?45,?46,?47,?48,?49,?50) GROUP BY rubro
;;
SELECT icuenta AS rubro, 0 AS parte, sum(encentavos(ingreso)) AS total FROM mvtPptal WHERE icuenta IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT icuenta AS rubro, 1 AS parte, sum(encentavos(egreso)) AS total FROM mvtPptal WHERE icuenta IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1) AND tipoCuenta='I' GROUP BY icuenta UNION ALL SELECT rubro AS rubro, 2 AS parte, sum(encentavos(credito)) AS total FROM mvt WHERE rubro IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1) GROUP BY rubro UNION ALL SELECT rubro AS rubro, 3 AS parte, sum(encentavos(debito)) AS total FROM mvt WHERE rubro IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1) GROUP BY rubro
;;
SELECT icuenta FROM mvtPptal WHERE iMvtPptal='A4' ORDER BY rowid DESC LIMIT 1
;;
SELECT IEmpresa FROM ConfigContab
;;
SELECT iop FROM mvtOrdenPago WHERE IRP=?1 AND iop IS NOT NULL
;;
SELECT iop FROM mvtOrdenPago WHERE numeDocu=?2 AND coalesce(descdocu, ?1)=?1 ORDER BY iop LIMIT 1
;;
SELECT iop || '|' || IRP || '|' || valor || '|' || FechaExped || '|' || itercero FROM mvtOrdenPago
;;
SELECT iop||'|'||FechaExped||'|'||fechaVenc||'|'||itercero||'|'||IRP||'|'||valor||'|'||numeDocu||'|'||descdocu||'|'||iAstoProg||'|'||objetoGasto||'|'||valorCheque||'|'||numeroCheque||'|'||banco||'|'||coalesce(valorEfectivo,'nulo') FROM mvtOrdenPago
;;
SELECT iOrdenSuministro FROM mvtOrdenSumiMaestro
;;
SELECT iOrdenSuministro FROM mvtOrdenSuministro
;;
SELECT iOrdenSuministro || '|' || qItems || '|' || valorTotal || '|' || irp FROM mvtOrdenSumiMaestro
;;
SELECT irp FROM mvtOrdenPago
;;
SELECT IRP FROM mvtOrdenPago WHERE iop=5
;;
SELECT irp FROM mvtOrdenServicio WHERE iOrdenServicio=3
;;
SELECT irp FROM mvtOrdenSumiMaestro
;;
SELECT irp FROM mvtOrdenSumiMaestro WHERE iOrdenSuministro=4
;;
SELECT irp || ',' || itercero FROM mvtOrdenServicio WHERE iOrdenServicio=7
;;
SELECT irp || ',' || qItems || ',' || valorTotal FROM mvtOrdenSumiMaestro
;;
SELECT irp || ',' || valor FROM mvtOrdenServicio
;;
SELECT irp || ',' || valor || ',' || itercero FROM mvtOrdenServicio
;;
SELECT irp || '|' || ICD || '|' || FechaExped || '|' || itercero || '|' || valor || '|' || func || '|' || inv || '|' || docAsociado FROM mvtRegPptal WHERE irp=7
;;
SELECT IRP, FechaExped, fechaVenc, itercero, valor, numeDocu, descdocu, iAstoProg, objetoGasto, numeroCheque, banco, valorCheque, valorEfectivo, (SELECT version FROM "docVersion" WHERE clase='OP' AND clave=?2) FROM mvtOrdenPago WHERE iop=?1
;;
SELECT itercero FROM mvtOrdenPago
;;
SELECT itercero FROM mvtOrdenServicio
;;
SELECT itercero FROM mvtRegPptal
;;
SELECT m.descdocu, m.numedocu, m.fecha, sum(encentavos(m.debito))/100.0, count(*) FROM (SELECT descdocu, numedocu FROM mvt f WHERE (f.descdocu IS NULL OR f.numedocu IS NULL) GROUP BY descdocu, numedocu HAVING NOT EXISTS (SELECT 1 FROM mvtMaestro h WHERE (h.descdocu = f.descdocu OR (h.descdocu IS NULL AND f.descdocu IS NULL)) AND (h.numedocu = f.numedocu OR (h.numedocu IS NULL AND f.numedocu IS NULL)))) d JOIN mvt m ON (m.descdocu = d.descdocu OR (m.descdocu IS NULL AND d.descdocu IS NULL)) AND (m.numedocu = d.numedocu OR (m.numedocu IS NULL AND d.numedocu IS NULL)) GROUP BY m.descdocu, m.numedocu, m.fecha ORDER BY m.descdocu, m.numedocu, CASE WHEN m.fecha IS NULL THEN 0 ELSE 1 END, m.fecha
;;
SELECT m.descdocu, m.numedocu, m.fecha, sum(encentavos(m.debito))/100.0, count(*) FROM (SELECT descdocu, numedocu FROM mvt f WHERE f.descdocu IS NOT NULL AND f.numedocu IS NOT NULL GROUP BY descdocu, numedocu HAVING NOT EXISTS (SELECT 1 FROM mvtMaestro h WHERE h.descdocu = f.descdocu AND h.numedocu = f.numedocu)) d JOIN mvt m ON (m.descdocu = d.descdocu OR (m.descdocu IS NULL AND d.descdocu IS NULL)) AND (m.numedocu = d.numedocu OR (m.numedocu IS NULL AND d.numedocu IS NULL)) GROUP BY m.descdocu, m.numedocu, m.fecha ORDER BY m.descdocu, m.numedocu, CASE WHEN m.fecha IS NULL THEN 0 ELSE 1 END, m.fecha
;;
SELECT m3 FROM pac WHERE icd=1
;;
SELECT max(fecha) FROM mvtMaestro WHERE descdocu <> 'CSI'
;;
SELECT max(iAstoProg) FROM asientosprog
;;
SELECT max(iAstoProg) FROM asientosProgCfg
;;
SELECT max(iAstoProg) FROM mvtOrdenPago
;;
SELECT max(icd) FROM certDispRubros
;;
select max(icd) from certDispRubros where icd<?
;;
select max(icd) from mvtCertDisp
;;
select max(icd) from mvtCertDisp where icd<?
;;
SELECT max(icd) FROM mvtRegPptal
;;
select max(icd) from mvtRegPptal where icd<?
;;
SELECT max(icd) FROM pac
;;
select max(icd) from pac where icd<?
;;
SELECT max(iop) FROM mvtOrdenPago
;;
SELECT max(iop) FROM mvtOrdenPago WHERE iop<?1
;;
SELECT max(iop) FROM mvtOrdenServicio
;;
SELECT max(iOrdenServicio) FROM mvtOrdenServicio
;;
select max(iOrdenServicio) from mvtOrdenServicio where iOrdenServicio<?
;;
SELECT max(iOrdenSuministro) FROM mvtOrdenSumiMaestro
;;
select max(iOrdenSuministro) from mvtOrdenSumiMaestro where iOrdenSuministro<?
;;
SELECT max(iOrdenSuministro) FROM mvtOrdenSuministro
;;
select max(iOrdenSuministro) from mvtOrdenSuministro where iOrdenSuministro<?
;;
SELECT max(irp) FROM mvtOrdenPago
;;
select max(irp) from mvtOrdenPago where irp<?
;;
SELECT max(irp) FROM mvtOrdenServicio
;;
select max(irp) from mvtOrdenServicio where irp<?
;;
SELECT max(irp) FROM mvtOrdenSumiMaestro
;;
select max(irp) from mvtOrdenSumiMaestro where irp<?
;;
select max(irp) from mvtRegPptal
;;
select max(irp) from mvtRegPptal where irp<?
;;
select max(rowid) from MVT
;;
SELECT max(rowid) FROM reintegros
;;
SELECT min(fecha) FROM mvtMaestro WHERE descdocu = 'CSI'
;;
SELECT nAstoProg FROM asientosProgCfg WHERE iAstoProg=1
;;
SELECT nAstoProg || numeCuen FROM asientosProgCfg c, asientosprog l WHERE c.iAstoProg=l.iAstoProg
;;
SELECT naturaleza FROM asientosProg WHERE iAstoProg=7 AND numeCuen='5105'
;;
select naturaleza from asientosProg where numeCuen not in ('250505', '110505')
;;
select naturaleza from asientosProg where numeCuen='110505'
;;
SELECT naturaleza FROM PL WHERE numecuen='110505'
;;
SELECT NCargo1 FROM ConfigContab
;;
SELECT NContabilidad FROM ConfigContab
;;
SELECT NContabilidad FROM contabs
;;
select NContabilidad from contabs where rutaContabilidad = 'copias/una'
;;
SELECT NContabilidad || '|' || rutaContabilidad || '|' || Activa FROM contabs WHERE anio=2027
;;
SELECT NContabilidad, IEmpresa FROM ConfigContab
;;
SELECT nCuenta FROM PlPpto WHERE iCuenta='2.1' AND tipoCuenta='I'
;;
SELECT nCuenta || tipoCuenta FROM PlPpto WHERE iCuenta='2.1.2.02.03'
;;
SELECT NIT FROM ConfigContab
;;
SELECT NombCent FROM CC
;;
SELECT NombCent FROM CC WHERE CodiCent='0123456789'
;;
SELECT NombComp FROM CP WHERE CodiComp='S''1'
;;
SELECT NombCuen FROM baltempestados WHERE Numecuen='3'
;;
SELECT nombcuen FROM PL WHERE numecuen='110505'
;;
SELECT nombcuen || exigterc || Cantidad || unidades || centcost || codiveri FROM PL WHERE numecuen='110505'
;;
SELECT nombcuen || exigterc || codiveri || Cantidad || unidades || coalesce(centcost, '-') || coalesce(naturaleza, '-') FROM PL WHERE numecuen='11050501'
;;
SELECT NombDocu FROM DG WHERE CodiDocu='ZQX'
;;
SELECT NombDocu || ExigeMvtPptal || esIngreso FROM DG WHERE CodiDocu='ZZ'
;;
SELECT nombre FROM TC WHERE CedulaNIT='A1'
;;
SELECT nombre || '|' || tipoDocumento FROM TC WHERE CedulaNIT='900'
;;
SELECT nombre, autoretiva, autoretret FROM TC WHERE cedulanit=?1
;;
SELECT note FROM tv_repair_note ORDER BY rowid
;;
SELECT numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, credito, Cantidad, rubro FROM asientos ORDER BY rowid
;;
select numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, credito, Cantidad, rubro, descdocu, numedocu, fecha from mvt where numecuen='311001'
;;
SELECT numecuen, cedulanit, sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM mvt WHERE numecuen >= '1' AND numecuen < '4' GROUP BY numecuen, cedulanit
;;
SELECT numecuen, nombcuen FROM PL WHERE numecuen IS NOT NULL
;;
SELECT numecuen, sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM mvt WHERE (numecuen >= '4' AND numecuen < '8') OR numecuen LIKE '0%' GROUP BY numecuen
;;
SELECT numedocu FROM mvtMaestro
;;
SELECT numeDocu FROM mvtOrdenPago WHERE iop=5
;;
SELECT numedocu || '|' || detalle FROM mvtMaestro WHERE detalle='guardado'
;;
SELECT NUSUARIO FROM permisos WHERE LOGIN='ana'
;;
SELECT objetoGasto FROM mvtCertDisp WHERE icd=1
;;
SELECT objetoGasto FROM mvtRegPptal WHERE irp=2
;;
SELECT objetoGasto || '|' || IRP FROM mvtOrdenPago WHERE iop=5
;;
SELECT odpAntes FROM infPpto WHERE rubro='A'
;;
SELECT odpHastaFecha FROM infPpto WHERE rubro='A'
;;
SELECT odpMvt FROM infPpto WHERE rubro='A'
;;
SELECT op1 FROM mvtMaestro WHERE descdocu='CP'
;;
SELECT op1 || ',' || op2 FROM mvtMaestro WHERE numedocu='CE1'
;;
SELECT op1 || '/' || ifnull(op2, 'nulo') FROM mvtMaestro WHERE descdocu='CP'
;;
SELECT op1 || '/' || valor FROM mvtMaestro WHERE descdocu='CP'
;;
SELECT op1 || '|' || coalesce(op2, '-') || '|' || qitems FROM mvtMaestro WHERE numedocu='7'
;;
SELECT PASSWORD FROM permisos WHERE LOGIN='ana'
;;
SELECT Perdida FROM ConfigContab
;;
select porcentaje from retenciones where cuenta='236540'
;;
select printf('%.17g', valor) from mvtMaestro where descdocu='CE'
;;
SELECT printf('%.2f', sum(debito)) FROM MVT WHERE numedocu='200'
;;
SELECT printf('%.2f', sum(debito)) || '/' || printf('%.2f', sum(credito)) FROM MVT
;;
SELECT printf('%.2f', sum(debito)) || '|' || min(cedulanit) FROM MVT WHERE numedocu='30'
;;
SELECT printf('%.2f', total(debito) - total(credito)) FROM MVT WHERE descdocu <> 'CCA' AND numecuen='110501'
;;
SELECT printf('%.2f', total(debito) - total(credito)) FROM MVT WHERE descdocu='CSI' AND numecuen='110501'
;;
SELECT printf('%.2f', valor) FROM mvtMaestro WHERE descdocu='CE' AND numedocu='42'
;;
SELECT printf('%.2f', valor) FROM mvtMaestro WHERE numedocu='20'
;;
SELECT printf('%.2f', valorTotal) FROM mvtOrdenSumiMaestro WHERE iOrdenSuministro=6
;;
SELECT printf('%d|%d|%.2f|%s|%s|%s|%s|%d|%.2f|%s', iop, IRP, valor, FechaExped, fechaVenc, numeDocu, descdocu, iAstoProg, valorEfectivo, coalesce(valorCheque, '-')) FROM mvtOrdenPago WHERE iop=20260005
;;
select printf('%g', porcentaje) from retenciones
;;
SELECT qitems FROM mvtMaestro WHERE numedocu='B'
;;
SELECT qitems || ' ' || valor || ' ' || descuadre FROM mvtMaestro
;;
SELECT qitems || ' ' || valor || ' ' || descuadre || ' ' || fecha FROM mvtMaestro WHERE descdocu='CCA'
;;
select qitems || ' ' || valor || ' ' || fecha from mvtmaestro
;;
select qitems || ' ' || valor || ' ' || fecha from mvtmaestro where descdocu='CCA'
;;
SELECT r.rowid, v.version FROM reintegros r JOIN "docVersion" v ON v.clase='RI' AND v.clave=CAST(r.rowid AS TEXT)
;;
SELECT razonSocial || '|' || nombre FROM TC WHERE CedulaNIT='901'
;;
SELECT rector FROM ConfigContab
;;
SELECT Reducido FROM infPpto WHERE rubro='A'
;;
SELECT reintegros FROM infPpto WHERE rubro='G'
;;
select requiereTercero from asientosProgCfg where iAstoProg=1
;;
select requiereTercero || naturaleza from asientosProgCfg, asientosProg where numeCuen='110505'
;;
SELECT ReteFuente FROM Config
;;
SELECT ReteIva FROM Config
;;
SELECT rowid FROM "articulos" ORDER BY "iArticulo", rowid
;;
SELECT rowid FROM "articulos" WHERE "iArticulo"=?
;;
SELECT rowid FROM "asientoPptal" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "asientos" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "asientosprog" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "asientosProgCfg" ORDER BY "iAstoProg", rowid
;;
SELECT rowid FROM "asientosprogcfg" ORDER BY "iAstoProg", rowid
;;
SELECT rowid FROM "asientosProgCfg" WHERE "iAstoProg"=?
;;
SELECT rowid FROM "baltempestados" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "baltempestados" WHERE "Numecuen"=?
;;
SELECT rowid FROM "CC" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "cc" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "CC" WHERE "CodiCent"=?
;;
SELECT rowid FROM "cfgOV" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "Config" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "ConfigContab" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "configcontab" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "contabs" ORDER BY rowid
;;
SELECT rowid FROM "contabs" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "contabs" WHERE "anio"=?
;;
SELECT rowid FROM "copiaMvt" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "CP" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "cp" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "CP" WHERE "CodiComp"=?
;;
SELECT rowid FROM "DG" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "dg" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "DG" WHERE "CodiDocu"=?
;;
SELECT rowid FROM "DG" WHERE lower("CodiDocu")>=? AND lower("CodiDocu")<? ORDER BY rowid
;;
SELECT rowid FROM "infExogena" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "infPpto" ORDER BY "rubro", rowid
;;
SELECT rowid FROM "MVT" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "mvt" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "MVT" WHERE "descdocu"=? AND "numedocu"=?
;;
SELECT rowid FROM "MVT" WHERE "descdocu"=? AND ("numedocu" IS NULL OR "numedocu"='')
;;
SELECT rowid FROM "MVT" WHERE "numecuen"=?
;;
SELECT rowid FROM "mvtCertDisp" ORDER BY "icd", rowid
;;
SELECT rowid FROM "mvtcertdisp" ORDER BY "icd", rowid
;;
SELECT rowid FROM "mvtCertDisp" WHERE "icd"=?
;;
SELECT rowid FROM "mvtMaestro" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "mvtmaestro" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "mvtMaestro" WHERE "descdocu"=? AND "numedocu"=?
;;
SELECT rowid FROM "mvtOrdenPago" ORDER BY "iop", rowid
;;
SELECT rowid FROM "mvtordenpago" ORDER BY "iop", rowid
;;
SELECT rowid FROM "mvtOrdenPago" WHERE "iop"=?
;;
SELECT rowid FROM "mvtOrdenServicio" ORDER BY "iOrdenServicio", rowid
;;
SELECT rowid FROM "mvtordenservicio" ORDER BY "iOrdenServicio", rowid
;;
SELECT rowid FROM "mvtOrdenServicio" WHERE "iOrdenServicio"=?
;;
SELECT rowid FROM "mvtOrdenSumiMaestro" ORDER BY "iOrdenSuministro", rowid
;;
SELECT rowid FROM "mvtordensumimaestro" ORDER BY "iOrdenSuministro", rowid
;;
SELECT rowid FROM "mvtOrdenSumiMaestro" WHERE "iOrdenSuministro"=?
;;
SELECT rowid FROM "mvtOrdenSuministro" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "mvtordensuministro" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "mvtPptal" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "mvtpptal" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "mvtPptal" WHERE "icuenta"=?
;;
SELECT rowid FROM "MvtPptalMaestro" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "mvtpptalmaestro" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "MvtPptalMaestro" WHERE "iMvtPptal"=? AND "tipoMvtPptal"=?
;;
SELECT rowid FROM "mvtRegPptal" ORDER BY "irp", rowid
;;
SELECT rowid FROM "mvtregpptal" ORDER BY "irp", rowid
;;
SELECT rowid FROM "mvtRegPptal" WHERE "irp"=?
;;
SELECT rowid FROM "Num" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "ordenSumiTrabajo" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "pac" ORDER BY "icd", rowid
;;
SELECT rowid FROM "pac" WHERE "icd"=?
;;
SELECT rowid FROM "permisos" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "permisos" WHERE "LOGIN"=?
;;
SELECT rowid FROM "PL" ORDER BY "numecuen", rowid
;;
SELECT rowid FROM "pl" ORDER BY "numecuen", rowid
;;
SELECT rowid FROM "PL" WHERE "nombcuen"=?
;;
SELECT rowid FROM "PL" WHERE "numecuen"=?
;;
SELECT rowid FROM "PL" WHERE lower("nombcuen")>=? AND lower("nombcuen")<? ORDER BY "numecuen", rowid
;;
SELECT rowid FROM "PL" WHERE lower("numecuen")>=? AND lower("numecuen")<? ORDER BY "numecuen", rowid
;;
SELECT rowid FROM "PL_2" ORDER BY "numecuen", rowid
;;
SELECT rowid FROM "PlPpto" ORDER BY "tipoCuenta", "iCuenta", rowid
;;
SELECT rowid FROM "plppto" ORDER BY "tipoCuenta", "iCuenta", rowid
;;
SELECT rowid FROM "PlPpto" WHERE "iCuenta"=?
;;
SELECT rowid FROM "PlPpto" WHERE "iCuenta"=? AND "tipoCuenta"=?
;;
SELECT rowid FROM "PlPpto" WHERE "tipoCuenta"=? AND "iCuenta"=?
;;
SELECT rowid FROM "PlPpto" WHERE ("iCuenta" IS NULL OR "iCuenta"='')
;;
SELECT rowid FROM "PlPpto" WHERE lower("iCuenta")>=? AND lower("iCuenta")<? ORDER BY "tipoCuenta", "iCuenta", rowid
;;
SELECT rowid FROM "reintegros" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "retenciones" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "saldoRubros" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "saldoRubros" WHERE "icuenta"=?
;;
SELECT rowid FROM "SaldosAntes" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "saldosantes" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "SaldosEntre" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "saldosentre" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "TC" ORDER BY "CedulaNIT", rowid
;;
SELECT rowid FROM "tc" ORDER BY "CedulaNIT", rowid
;;
SELECT rowid FROM "TC" ORDER BY "nombre" COLLATE ES, rowid
;;
SELECT rowid FROM "TC" WHERE "CedulaNIT"=?
;;
SELECT rowid FROM "TC" WHERE "nombre"=?
;;
SELECT rowid FROM "TC" WHERE ("CedulaNIT" IS NULL OR "CedulaNIT"='')
;;
SELECT rowid FROM "TC" WHERE lower("CedulaNIT")>=? AND lower("CedulaNIT")<? ORDER BY "CedulaNIT", rowid
;;
SELECT rowid FROM "Temp" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "temp" ORDER BY rowid LIMIT 1024
;;
SELECT rowid FROM "temp2" ORDER BY rowid LIMIT 1024
;;
select rowid from mvtMaestro where numedocu = '77'
;;
SELECT rowid, "cdp", "rubro", "valor", "justificacion", "fecha", "iusuario" FROM "reintegros" WHERE rowid=?
;;
SELECT rowid, "CedulaNIT" FROM "tc" ORDER BY "CedulaNIT" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "CedulaNIT", "digitoVerificacion", "tipoDocumento", "apellido1", "apellido2", "nombre1", "nombre2", "razonSocial", "razonComercial", "nombre", "direccion", "telefono", "ciudad", "dpto", "autoretiva", "autoretret", "grado", "grupo" FROM "TC" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "CedulaNIT", "digitoVerificacion", "tipoDocumento", "apellido1", "apellido2", "nombre1", "nombre2", "razonSocial", "razonComercial", "nombre", "direccion", "telefono", "ciudad", "dpto", "autoretiva", "autoretret", "grado", "grupo" FROM "TC" WHERE rowid=?
;;
SELECT rowid, "CodiCent", "NombCent" FROM "CC" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "CodiCent", "NombCent" FROM "CC" WHERE rowid=?
;;
SELECT rowid, "CodiComp", "NombComp" FROM "CP" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "CodiComp", "NombComp" FROM "CP" WHERE rowid=?
;;
SELECT rowid, "CodiDocu", "NombDocu", "ExigeMvtPptal", "esIngreso" FROM "DG" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "CodiDocu", "NombDocu", "ExigeMvtPptal", "esIngreso" FROM "DG" WHERE rowid=?
;;
SELECT rowid, "codigo", "nombre" FROM "DG" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "codigo", "nombre" FROM "Num" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "cuenta", "nombre", "base", "porcentaje", "tipo", "porcentajeNoDeclara", "redondeoPeso", "redondeoMiles", "fechaInicio", "fechaFinal" FROM "retenciones" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "cuenta", "nombre", "base", "porcentaje", "tipo", "porcentajeNoDeclara", "redondeoPeso", "redondeoMiles", "fechaInicio", "fechaFinal" FROM "retenciones" WHERE rowid=?
;;
SELECT rowid, "descdocu", "numedocu", "fecha", "valor", "op1", "op2", "op3", "op4", "op5", "qitems", "descuadre", "iusuario", "tipoAsiento", "detalle", "ctaPpto", "certDisp", "Ejecucion" FROM "mvtMaestro" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "descdocu", "numedocu", "fecha", "valor", "op1", "op2", "op3", "op4", "op5", "qitems", "descuadre", "iusuario", "tipoAsiento", "detalle", "ctaPpto", "certDisp", "Ejecucion" FROM "mvtMaestro" WHERE rowid=?
;;
SELECT rowid, "fecha", "descdocu", "numedocu", "data", "nombcuen", "debito", "credito" FROM "temp2" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "iArticulo" FROM "articulos" ORDER BY "iArticulo" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "iArticulo", "nArticulo" FROM "articulos" WHERE rowid=?
;;
SELECT rowid, "iAstoProg" FROM "asientosprogcfg" ORDER BY "iAstoProg" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "iAstoProg", "nAstoProg", "descDocu", "requiereTercero", "Detalle" FROM "asientosProgCfg" ORDER BY "iAstoProg", rowid
;;
SELECT rowid, "iAstoProg", "nAstoProg", "descDocu", "requiereTercero", "Detalle" FROM "asientosProgCfg" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "iAstoProg", "nAstoProg", "descDocu", "requiereTercero", "Detalle" FROM "asientosProgCfg" WHERE rowid=?
;;
SELECT rowid, "iAstoProg", "numeCuen", "naturaleza", "rubro" FROM "asientosprog" ORDER BY rowid
;;
SELECT rowid, "iAstoProg", "numeCuen", "naturaleza", "rubro" FROM "asientosprog" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "iAstoProg", "numeCuen", "naturaleza", "rubro" FROM "asientosprog" WHERE rowid=?
;;
SELECT rowid, "icd" FROM "mvtcertdisp" ORDER BY "icd" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "icd" FROM "pac" ORDER BY "icd" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "icd", "FechaExped", "fechaVenc", "objetoGasto", "valor", "func", "inv", "vigFiscal", "rubroPptal" FROM "mvtCertDisp" ORDER BY "icd", rowid
;;
SELECT rowid, "icd", "FechaExped", "fechaVenc", "objetoGasto", "valor", "func", "inv", "vigFiscal", "rubroPptal" FROM "mvtCertDisp" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "icd", "FechaExped", "fechaVenc", "objetoGasto", "valor", "func", "inv", "vigFiscal", "rubroPptal" FROM "mvtCertDisp" WHERE rowid=?
;;
SELECT rowid, "icd", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12" FROM "pac" WHERE rowid=?
;;
SELECT rowid, "iCuenta", "nCuenta", "tipoCuenta", "fuente" FROM "PlPpto" ORDER BY "tipoCuenta", "iCuenta", rowid
;;
SELECT rowid, "iCuenta", "nCuenta", "tipoCuenta", "fuente" FROM "PlPpto" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "iCuenta", "nCuenta", "tipoCuenta", "fuente" FROM "PlPpto" WHERE rowid=?
;;
SELECT rowid, "icuenta", "tipoCuenta", "ingreso", "egreso", "cuentaDebito", "cuentaCredito", "check" FROM "asientoPptal" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "icuenta", "tipoCuenta", "ingreso", "egreso", "cuentaDebito", "cuentaCredito", "check" FROM "asientoPptal" WHERE rowid=?
;;
SELECT rowid, "iMvtPptal", "tipoMvtPptal", "fecha", "detalle", "iUsuario", "version" FROM "MvtPptalMaestro" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "iMvtPptal", "tipoMvtPptal", "fecha", "detalle", "iUsuario", "version" FROM "MvtPptalMaestro" WHERE rowid=?
;;
SELECT rowid, "iMvtPptal", "tipoMvtPptal", "icuenta", "tipoCuenta", "ingreso", "egreso", "cuentaDebito", "cuentaCredito" FROM "mvtPptal" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "iop" FROM "mvtordenpago" ORDER BY "iop" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "iop", "FechaExped", "fechaVenc", "itercero", "IRP", "valor", "numeDocu", "descdocu", "iAstoProg", "objetoGasto", "valorCheque", "numeroCheque", "banco", "valorEfectivo" FROM "mvtOrdenPago" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "iop", "FechaExped", "fechaVenc", "itercero", "IRP", "valor", "numeDocu", "descdocu", "iAstoProg", "objetoGasto", "valorCheque", "numeroCheque", "banco", "valorEfectivo" FROM "mvtOrdenPago" WHERE rowid=?
;;
SELECT rowid, "iOrdenServicio" FROM "mvtordenservicio" ORDER BY "iOrdenServicio" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "iOrdenServicio", "Fecha", "itercero", "descServicio", "irp", "valor", "iop" FROM "mvtOrdenServicio" WHERE rowid=?
;;
SELECT rowid, "iOrdenSuministro" FROM "mvtordensumimaestro" ORDER BY "iOrdenSuministro" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "iOrdenSuministro", "Fecha", "itercero", "detalle", "qItems", "valorTotal", "irp", "Autorizo" FROM "mvtOrdenSumiMaestro" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "iOrdenSuministro", "Fecha", "itercero", "detalle", "qItems", "valorTotal", "irp", "Autorizo" FROM "mvtOrdenSumiMaestro" WHERE rowid=?
;;
SELECT rowid, "iOrdenSuministro", "iArticulo", "cantidad", "valorUnit", "subTotal" FROM "ordenSumiTrabajo" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "iOrdenSuministro", "iArticulo", "cantidad", "valorUnit", "subTotal" FROM "ordenSumiTrabajo" WHERE rowid=?
;;
SELECT rowid, "irp" FROM "mvtregpptal" ORDER BY "irp" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "irp", "FechaExped", "fechaVenc", "itercero", "ICD", "valor", "func", "inv", "vigFiscal", "objetoGasto", "docAsociado" FROM "mvtRegPptal" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "irp", "FechaExped", "fechaVenc", "itercero", "ICD", "valor", "func", "inv", "vigFiscal", "objetoGasto", "docAsociado" FROM "mvtRegPptal" WHERE rowid=?
;;
SELECT rowid, "itercero", "ntercero", "cuenta", "ncuenta", "valor", "digitoVerificacion", "tipoDocumento", "apellido1", "apellido2", "nombre1", "nombre2", "razonsocial", "direccion", "ciudad", "dpto" FROM "infExogena" ORDER BY rowid
;;
SELECT rowid, "LOGIN", "NUSUARIO", "PASSWORD", "BModificar", "BGrabar", "BBorrar" FROM "permisos" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "LOGIN", "NUSUARIO", "PASSWORD", "BModificar", "BGrabar", "BBorrar" FROM "permisos" WHERE rowid=?
;;
SELECT rowid, "NContabilidad", "IEmpresa", "NIT", "acuerdo", "rector", "auxiliar", "tallivar", "Utilidad", "Perdida", "NCargo1", "NCargo2", "NCargo3", "ICargo1", "ICargo2", "ICargo3", "encabezado1", "encabezado2", "encabezado3" FROM "ConfigContab" WHERE rowid=?
;;
SELECT rowid, "NContabilidad", "IEmpresa", "NIT", "acuerdo", "rector", "auxiliar", "tallivar", "Utilidad", "Perdida", "NCargo1", "NCargo2", "NCargo3", "ICargo1", "ICargo2", "ICargo3", "encabezado1", "encabezado2", "encabezado3" FROM "configcontab" WHERE rowid=?
;;
SELECT rowid, "NContabilidad", "rutaContabilidad", "anio", "Activa" FROM "contabs" ORDER BY rowid
;;
SELECT rowid, "NContabilidad", "rutaContabilidad", "anio", "Activa" FROM "contabs" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "NContabilidad", "rutaContabilidad", "anio", "Activa" FROM "contabs" WHERE rowid=?
;;
SELECT rowid, "numecuen" FROM "pl" ORDER BY "numecuen" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "NUMECUEN", "CEDULANIT", "DETALLE", "CENTCOST", "DESCCOMP", "NUMECOMP", "DEBITO", "CREDITO", "Cantidad", "rubro", "DESCDOCU", "NUMEDOCU", "Check", "CheckTercero" FROM "asientos" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "NUMECUEN", "CEDULANIT", "DETALLE", "CENTCOST", "DESCCOMP", "NUMECOMP", "DEBITO", "CREDITO", "Cantidad", "rubro", "DESCDOCU", "NUMEDOCU", "Check", "CheckTercero" FROM "asientos" WHERE rowid=?
;;
SELECT rowid, "numecuen", "cedulanit", "detalle", "centcost", "desccomp", "numecomp", "debito", "credito", "Cantidad", "rubro", "descdocu", "numedocu", "fecha" FROM "MVT" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "numecuen", "nombcuen", "Cantidad", "unidades", "centcost", "exigterc", "codiveri", "naturaleza", "rubro", "tipoRubro" FROM "PL" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "numecuen", "nombcuen", "Cantidad", "unidades", "centcost", "exigterc", "codiveri", "naturaleza", "rubro", "tipoRubro" FROM "PL" WHERE rowid=?
;;
SELECT rowid, "numecuen", "nombcuen", "saldo", "fecha", "nivel" FROM "PL" ORDER BY "numecuen", rowid
;;
SELECT rowid, "numecuen", "nombcuen", "saldo", "fecha", "nivel" FROM "PL" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "Numecuen", "NombCuen", "SaldoDebito", "SaldoCredito", "Pasasaldo", "Debito", "Credito", "NuevoDebito", "NuevoCredito", "NuevoSaldo" FROM "baltempestados" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "ReteFuente", "ReteIva" FROM "Config" WHERE rowid=?
;;
SELECT rowid, "rubro", "nrubro", "apropiado", "adicionado", "Reducido", "trasladoMas", "trasladoMenos", "apropiadoReal", "cdpAntes", "cdpMvt", "cdpHastaFecha", "disponibleCDP", "reintegros" FROM "infPpto" ORDER BY "rubro", rowid
;;
SELECT rowid, "rubro", "nrubro", "apropiado", "adicionado", "Reducido", "trasladoMas", "trasladoMenos", "apropiadoReal", "cdpAntes", "cdpMvt", "cdpHastaFecha", "disponibleCDP", "rpAntes", "rpMvt", "rpHastaFecha", "odpAntes", "odpMvt", "odpHastaFecha", "cpAntes", "cpMvt", "cpHastaFecha" FROM "infPpto" ORDER BY "rubro", rowid
;;
SELECT rowid, "tipoCuenta", "iCuenta" FROM "plppto" ORDER BY "tipoCuenta" NULLS FIRST, "iCuenta" NULLS FIRST, rowid LIMIT 1024
;;
SELECT rowid, "tipoCuenta", "icuenta", "ncuenta", "fuente", "disponible" FROM "saldoRubros" WHERE rowid IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
;;
SELECT rowid, "usoPropio" FROM "cfgOV" WHERE rowid=?
;;
SELECT rowid, fecha, descdocu, numedocu, data, debito, credito FROM Temp ORDER BY rowid
;;
SELECT rpAntes FROM infPpto WHERE rubro='A'
;;
SELECT rpHastaFecha FROM infPpto WHERE rubro='A'
;;
SELECT rpMvt FROM infPpto WHERE rubro='A'
;;
select rubro from asientosProg
;;
select rubro from asientosProg where numeCuen='250505'
;;
SELECT rubro FROM PL WHERE numecuen='110505'
;;
SELECT rubro || '|' || valor FROM reintegros
;;
SELECT rubro || '|' || valor || '|' || fecha FROM reintegros
;;
SELECT rubroPptal FROM certDispRubros WHERE icd=32 ORDER BY rowid DESC LIMIT 1
;;
SELECT rubroPptal, valor FROM certDispRubros WHERE icd IS NULL
;;
select rubroPptal, valor from certDispRubros where icd=1 order by rowid
;;
SELECT rubroPptal, valor FROM certDispRubros WHERE icd=?1
;;
select rubroPptal, valor from mvtCertDisp where icd=?
;;
select rutaContabilidad from contabs where anio=2027
;;
SELECT rutaContabilidad FROM contabs WHERE NContabilidad = 'Colegio'
;;
select rutaContabilidad from contabs where rutaContabilidad like 'pg:%'
;;
SELECT saldo FROM PL WHERE numecuen = '3105'
;;
SELECT substr(descServicio, 8) FROM mvtOrdenServicio WHERE iOrdenServicio=20260160
;;
SELECT substr(detalle, 8) FROM mvtOrdenSumiMaestro WHERE iOrdenSuministro=20260210
;;
SELECT substr(min(detalle), 8) FROM MVT WHERE descdocu='CE' AND numedocu='900'
;;
select sum(credito) from MVT
;;
select sum(debito) from MVT
;;
SELECT sum(debito) || '' FROM MVT WHERE descdocu='CSI' AND numecuen='110505'
;;
SELECT sum(debito) || '/' || sum(credito) FROM MVT WHERE numedocu='201'
;;
select sum(debito)-sum(credito) from mvt where descdocu='CCA'
;;
select sum(debito)-sum(credito) from mvt where numecuen='010101'
;;
SELECT sum(egreso) FROM mvtPptal WHERE iMvtPptal='A9'
;;
SELECT sum(egreso) FROM mvtPptal WHERE iMvtPptal='T2' AND icuenta='2.3.4'
;;
SELECT sum(egreso-ingreso) FROM mvtPptal WHERE icuenta='2.8.1'
;;
SELECT sum(encentavos(credito))/100.0, sum(encentavos(debito))/100.0 FROM mvt WHERE numecuen LIKE '4%'
;;
SELECT sum(encentavos(debito)) FROM MVT WHERE numecuen LIKE '111%'
;;
SELECT sum(encentavos(debito)), sum(encentavos(credito)) FROM mvt WHERE descdocu IS NULL AND numedocu=?2
;;
SELECT sum(encentavos(debito)), sum(encentavos(credito)) FROM mvt WHERE descdocu=?1 AND numedocu IS NULL
;;
SELECT sum(encentavos(debito)), sum(encentavos(credito)) FROM mvt WHERE descdocu=?1 AND numedocu=?2
;;
SELECT sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM mvt WHERE numecuen >= '5' AND numecuen < '8'
;;
SELECT sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM Temp WHERE rowid IN (?,?,?)
;;
SELECT sum(encentavos(valor)) FROM mvtRegPptal WHERE ICD IS NULL
;;
SELECT sum(encentavos(valor)) FROM mvtRegPptal WHERE ICD=?1
;;
select sum(encentavos(valor))/100.0 from mvtRegPptal where icd=?
;;
select sum(encentavos(valor))/100.0 from mvtRegPptal where irp=? and icd=?
;;
SELECT sum(ingreso) FROM mvtPptal WHERE iMvtPptal='AD7'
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
SELECT sum(valor) FROM mvtRegPptal WHERE ICD=101
;;
SELECT tallivar FROM ConfigContab
;;
select tipoAsiento from mvtMaestro where numedocu='1'
;;
SELECT tipoAsiento || '|' || detalle || '|' || op1 || '|' || QItems || '|' || Descuadre FROM mvtMaestro WHERE numedocu='200'
;;
select tipoAsiento || numedocu || ':' || valor || ':' || qitems || ':' || fecha from mvtMaestro where descdocu='CE'
;;
SELECT tipoAsiento||numedocu||'|'||valor||'|'||qitems||'|'||detalle FROM mvtMaestro WHERE descdocu='_OP'
;;
SELECT tipoCuenta FROM PlPpto WHERE iCuenta='1.9.77'
;;
SELECT tipoDocumento || dpto || ciudad || autoretiva || autoretret || nombre FROM TC WHERE CedulaNIT='900'
;;
SELECT tipoRubro FROM PL WHERE numecuen='110505'
;;
SELECT trasladoMas FROM infPpto WHERE rubro='A'
;;
SELECT trasladoMenos FROM infPpto WHERE rubro='A'
;;
SELECT unidades FROM PL WHERE numecuen='110505'
;;
SELECT Utilidad FROM ConfigContab
;;
SELECT valor = 0.6 FROM infExogena WHERE itercero='100' AND cuenta='510506'
;;
SELECT valor FROM certDispRubros WHERE icd=4
;;
SELECT valor FROM infExogena WHERE cuenta='510506' AND itercero='800'
;;
SELECT valor FROM mvtCertDisp WHERE icd=1
;;
select valor from mvtCertDisp where icd=?
;;
SELECT valor FROM mvtMaestro WHERE descdocu='_OP' AND numedocu='4'
;;
SELECT valor FROM mvtMaestro WHERE numedocu='B'
;;
SELECT valor FROM mvtOrdenPago WHERE iop=1
;;
SELECT valor FROM mvtOrdenPago WHERE iop=?1 AND irp=?2
;;
SELECT valor FROM mvtOrdenPago WHERE irp=?1
;;
SELECT valor FROM mvtOrdenServicio WHERE iOrdenServicio=4
;;
SELECT valor FROM mvtRegPptal WHERE irp=1
;;
SELECT valor FROM mvtRegPptal WHERE irp=?1
;;
SELECT valor FROM reintegros
;;
select valor || '' from mvtmaestro where descdocu='CCA'
;;
SELECT valor || '' FROM mvtOrdenServicio WHERE iOrdenServicio=20260004
;;
SELECT valor || ',' || descServicio FROM mvtOrdenServicio WHERE iOrdenServicio=20260002
;;
SELECT valor || '/' || iusuario FROM mvtMaestro
;;
SELECT valor || '/' || numeroCheque FROM mvtOrdenPago WHERE iop=1
;;
SELECT valor || '|' || func || '|' || inv FROM mvtCertDisp WHERE icd=2
;;
SELECT valor || '|' || justificacion FROM reintegros
;;
SELECT valor, rubroPptal FROM mvtCertDisp WHERE icd IS NULL
;;
SELECT valor, rubroPptal FROM mvtCertDisp WHERE icd=?1
;;
SELECT valorCheque FROM mvtOrdenPago WHERE iop=20260005
;;
SELECT version FROM "docVersion" WHERE clase=?1 AND clave=?2
;;
SELECT version FROM "mvtVersion" WHERE descdocu=?1 AND numedocu=?2
;;
SELECT version || '|' || count(*) FROM MvtPptalMaestro WHERE iMvtPptal='T2'
;;
UPDATE asientosprog SET naturaleza=?3, rubro=?4 WHERE rowid=?1 AND iAstoProg=?2
;;
update asientosProg set rubro='9' where numeCuen='250505'
;;
UPDATE asientosprog SET rubro=?3 WHERE rowid=?1 AND iAstoProg=?2
;;
UPDATE asientosProgCfg SET nAstoProg='otro puesto' WHERE iAstoProg=4
;;
UPDATE asientosProgCfg SET nAstoProg=?2 WHERE iAstoProg=?1
;;
UPDATE asientosProgCfg SET nAstoProg=?2, requiereTercero=?3, Detalle=?4 WHERE iAstoProg=?1
;;
update certDispRubros set icd=icd+?+? where icd>=?
;;
update certDispRubros set icd=icd-? where icd>=?
;;
UPDATE certDispRubros SET rubroPptal='2.3.4' WHERE icd=7 AND valor<0
;;
UPDATE certDispRubros SET valor=-200 WHERE icd=7 AND rubroPptal='2.3.3'
;;
UPDATE certDispRubros SET valor=100 WHERE icd=7
;;
UPDATE certDispRubros SET valor=200 WHERE icd=7 AND rubroPptal='2.3.2'
;;
UPDATE certDispRubros SET valor=NULL WHERE icd=2
;;
UPDATE cfgOV SET usoPropio=0
;;
UPDATE ConfigContab SET acuerdo=NULL, IEmpresa='Entidad Pública de Ejemplo', NIT='800.000.000-1'
;;
UPDATE ConfigContab SET IEmpresa='CAMBIO AJENO'
;;
UPDATE ConfigContab SET IEmpresa='Colegio Prueba', NIT='890.1'
;;
UPDATE ConfigContab SET IEmpresa='Colegio San José', NIT='890.123.456-7', Utilidad='360505', Perdida='361005'
;;
UPDATE ConfigContab SET rector='Rectora Uno'
;;
UPDATE ConfigContab SET Utilidad='', Perdida=''
;;
UPDATE contabs SET Activa = 'N' WHERE NContabilidad = 'Colegio'
;;
UPDATE contabs SET Activa='N'
;;
UPDATE contabs SET rutaContabilidad='Otra2025' WHERE NContabilidad='Otra'
;;
UPDATE copiaMvt SET numecuen = '7' WHERE numecuen = '4160'
;;
UPDATE copiaMvt SET numecuen = '9' || substr(numecuen, 2, 17) WHERE substr(numecuen, 1, 1) = '0'
;;
update DG set ExigeMvtPptal='S' where CodiDocu='CE'
;;
UPDATE mvt SET cedulanit = ?1 WHERE cedulanit = ?2
;;
UPDATE MVT SET CedulaNit='800' WHERE numecuen='510505'
;;
UPDATE mvt SET credito=1 WHERE descdocu='_OP' AND credito>0
;;
UPDATE mvt SET credito=150 WHERE descdocu='CD' AND numedocu='109' AND credito>0
;;
UPDATE mvt SET credito=60 WHERE credito=50
;;
UPDATE MVT SET debito=1 WHERE descdocu IS NULL
;;
UPDATE mvt SET debito=150 WHERE descdocu='CD' AND numedocu='109' AND debito>0
;;
UPDATE mvt SET debito=60 WHERE debito=50
;;
update mvt set debito=case when debito>0 then 0.014 else debito end, credito=case when credito>0 then 0.014 else credito end
;;
UPDATE mvt SET debito=debito*3, credito=credito*3 WHERE descdocu='CE' AND numedocu='105'
;;
UPDATE MVT SET descdocu=?1, numedocu=?2 WHERE descdocu=?3 AND numedocu=?4
;;
UPDATE mvt SET detalle='nuevo'
;;
UPDATE mvt SET detalle='orden' WHERE descdocu='_OP' AND numedocu='101'
;;
UPDATE MVT SET detalle='otro puesto' WHERE numedocu='100' AND debito>0
;;
UPDATE MVT SET detalle='otro' WHERE numedocu='30'
;;
UPDATE mvt SET detalle='ventana', debito=debito*2, credito=credito*2 WHERE descdocu='_OP' AND numedocu='101'
;;
UPDATE mvt SET detalle='x' WHERE descdocu='_OP'
;;
UPDATE mvt SET numecuen = '12' WHERE numecuen = '1105'
;;
UPDATE mvt SET numecuen = '12' || substr(numecuen, 3, 16) WHERE substr(numecuen, 1, 2) = '11'
;;
UPDATE mvt SET numecuen = '9' || substr(numecuen, 2, 17) WHERE substr(numecuen, 1, 3) = '111' AND descdocu = 'IN'
;;
UPDATE mvt SET numecuen = ?1 WHERE numecuen = ?2
;;
UPDATE mvt SET numecuen='510506' WHERE descdocu='_OP' AND numedocu='5' AND debito>0
;;
UPDATE MVT SET numedocu='2' WHERE rowid=1
;;
UPDATE mvt SET numedocu='9' WHERE descdocu='CD'
;;
UPDATE mvt SET numedocu=?2 WHERE descdocu=?3 AND numedocu=?1
;;
update mvtCertDisp set FechaExped=?, fechaVenc=?, objetoGasto=?, valor=?, func=?, inv=?, vigFiscal=?, rubroPptal=null where icd=?
;;
UPDATE mvtCertDisp SET func=1
;;
UPDATE mvtCertDisp SET func=14500000, inv=0 WHERE icd=1
;;
UPDATE mvtCertDisp SET icd=-(icd+1) WHERE icd>=7
;;
UPDATE mvtCertDisp SET icd=-icd WHERE icd<0
;;
UPDATE mvtCertDisp SET icd=8 WHERE icd=7
;;
update mvtCertDisp set icd=icd+?+? where icd>=?
;;
update mvtCertDisp set icd=icd-? where icd>=?
;;
UPDATE mvtCertDisp SET objetoGasto='delete x', func=15 WHERE icd=3
;;
UPDATE mvtCertDisp SET objetoGasto='Pago 12.5% O''Neil', fechaVenc='2008-03-12' WHERE icd=2
;;
UPDATE mvtCertDisp SET objetoGasto='Papel' WHERE icd=1
;;
UPDATE mvtCertDisp SET objetoGasto='Papel', fechaVenc='2026-12-31'
;;
UPDATE mvtCertDisp SET objetoGasto='Papel', func=700, inv=0, vigFiscal='2026', fechaVenc='2026-12-31' WHERE icd=5
;;
UPDATE mvtCertDisp SET objetoGasto='Tinta', fechaVenc='2026-12-31', vigFiscal='2026' WHERE icd=3
;;
UPDATE mvtCertDisp SET objetoGasto='x', func=250, inv=0, vigFiscal='2026', fechaVenc='2026-12-31'
;;
UPDATE mvtCertDisp SET valor=100 WHERE icd=7
;;
UPDATE mvtMaestro SET ctaPpto='2.1', certDisp=3
;;
UPDATE mvtMaestro SET descdocu=?1, numedocu=?2 WHERE descdocu=?3 AND numedocu=?4
;;
UPDATE mvtMaestro SET detalle='otro puesto' WHERE descdocu='CE' AND numedocu='31'
;;
UPDATE mvtMaestro SET detalle='otro'
;;
UPDATE mvtMaestro SET detalle='x' WHERE descdocu='_OP'
;;
UPDATE mvtMaestro SET fecha=?3, detalle=?4 WHERE descdocu=?1 AND numedocu=?2
;;
UPDATE mvtMaestro SET numedocu='50' WHERE descdocu='_OP'
;;
UPDATE mvtMaestro SET numedocu=?2 WHERE descdocu=?3 AND numedocu=?1
;;
UPDATE mvtMaestro SET numedocu=?3, fecha=?4, valor=?5, QItems=?6, Descuadre=0, iusuario=?7 WHERE descdocu=?1 AND numedocu=?2
;;
UPDATE mvtMaestro SET numedocu=?3, fecha=?4, valor=?5, QItems=?6, Descuadre=0, iusuario=?7, op1=12 WHERE descdocu=?1 AND numedocu=?2
;;
UPDATE mvtMaestro SET op1 = 44, op2 = NULL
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
UPDATE mvtMaestro SET tipoAsiento=NULL WHERE descdocu='_OP' AND numedocu='4'
;;
UPDATE mvtOrdenPago SET descdocu='_OP', numedocu='1', itercero='900' WHERE iop=1
;;
UPDATE mvtOrdenPago SET descdocu='CP', numeDocu='12' WHERE iop=3
;;
UPDATE mvtOrdenPago SET FechaExped=?2, fechaVenc=?3, itercero=?4, IRP=?5, valor=?6, numeDocu=?7, iAstoProg=?8, objetoGasto=?9, descdocu=?10, numeroCheque=?11, banco=?12 WHERE iop=?1
;;
UPDATE mvtOrdenPago SET FechaExped=?2, fechaVenc=?3, itercero=?4, IRP=?5, valor=?6, numeDocu=?7, iAstoProg=?8, objetoGasto=?9, descdocu=?10, numeroCheque=?11, banco=?12, valorCheque=?13 WHERE iop=?1
;;
UPDATE mvtOrdenPago SET FechaExped=?2, fechaVenc=?3, itercero=?4, IRP=?5, valor=?6, numeDocu=?7, iAstoProg=?8, objetoGasto=?9, descdocu=?10, numeroCheque=?11, banco=?12, valorEfectivo=?14 WHERE iop=?1
;;
UPDATE mvtOrdenPago SET iAstoProg=7 WHERE iop=4
;;
UPDATE mvtOrdenPago SET iop=-(iop+1) WHERE iop>=?1
;;
UPDATE mvtOrdenPago SET iop=-(iop-1) WHERE iop>=?1
;;
UPDATE mvtOrdenPago SET iop=-iop WHERE iop<0
;;
UPDATE mvtOrdenPago SET iop=1 WHERE iop=4
;;
update mvtOrdenPago set irp=irp+?+? where irp>=?
;;
update mvtOrdenPago set irp=irp-? where irp>=?
;;
UPDATE mvtOrdenPago SET itercero = ?1 WHERE itercero = ?2
;;
UPDATE mvtOrdenPago SET numeDocu='4', descdocu='_OP' WHERE iop=4
;;
UPDATE mvtOrdenPago SET numeDocu='4', descdocu='_OP', fechaVenc='2026-12-31', itercero='900' WHERE iop=4
;;
UPDATE mvtOrdenPago SET numeDocu='4', descdocu='_OP', valorCheque=800, itercero='900', fechaVenc='2026-12-31' WHERE iop=4
;;
UPDATE mvtOrdenPago SET numeDocu='5', descdocu='_OP', itercero='800', fechaVenc='2026-12-31' WHERE iop=5
;;
UPDATE mvtOrdenPago SET numedocu=?2 WHERE coalesce(descdocu, ?3)=?3 AND numedocu=?1
;;
UPDATE mvtOrdenPago SET numeroCheque='77' WHERE iop=1
;;
UPDATE mvtOrdenPago SET valorCheque=100 WHERE iop=20260005
;;
UPDATE mvtOrdenServicio SET descServicio='aseo menor', itercero='' WHERE iOrdenServicio=2
;;
UPDATE mvtOrdenServicio SET iop=3
;;
UPDATE mvtOrdenServicio SET iOrdenServicio=1 WHERE iOrdenServicio=4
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
UPDATE mvtOrdenServicio SET itercero = ?1 WHERE itercero = ?2
;;
UPDATE mvtOrdenServicio SET valor=2
;;
UPDATE mvtOrdenSumiMaestro SET Autorizo='otro'
;;
UPDATE mvtOrdenSumiMaestro SET detalle='otro'
;;
UPDATE mvtOrdenSumiMaestro SET detalle='TONER', itercero='' WHERE iOrdenSuministro=5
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
UPDATE mvtOrdenSumiMaestro SET itercero = ?1 WHERE itercero = ?2
;;
update mvtOrdenSuministro set iOrdenSuministro=iOrdenSuministro+?+? where iOrdenSuministro>=?
;;
update mvtOrdenSuministro set iOrdenSuministro=iOrdenSuministro-? where iOrdenSuministro>=?
;;
UPDATE mvtPptal SET ingreso=NULL WHERE icuenta='2.1.3.01'
;;
update mvtRegPptal set FechaExped=?, fechaVenc=?, itercero=?, ICD=?, valor=?, func=?, inv=?, vigFiscal=?, objetoGasto=?, docAsociado=? where irp=?
;;
UPDATE mvtRegPptal SET ICD=5 WHERE irp=3
;;
UPDATE mvtRegPptal SET ICD=8, valor=160 WHERE ICD=7
;;
UPDATE mvtRegPptal SET ICD=ICD+1 WHERE ICD>=7
;;
update mvtRegPptal set icd=icd+?+? where icd>=?
;;
update mvtRegPptal set icd=icd-? where icd>=?
;;
UPDATE mvtRegPptal SET ICD=NULL WHERE irp=2
;;
UPDATE mvtRegPptal SET irp=1 WHERE irp=2
;;
update mvtRegPptal set irp=irp+?+? where irp>=?
;;
update mvtRegPptal set irp=irp-? where irp>=?
;;
UPDATE mvtRegPptal SET itercero = ?1 WHERE itercero = ?2
;;
UPDATE mvtRegPptal SET itercero='800' WHERE irp=8
;;
UPDATE mvtRegPptal SET itercero='900', func=valor, inv=0
;;
UPDATE mvtRegPptal SET itercero='900', func=valor, inv=0, vigFiscal='2026', fechaVenc='2026-12-31'
;;
UPDATE mvtRegPptal SET itercero='900', objetoGasto='x', func=500, inv=0, vigFiscal='2026', fechaVenc='2026-12-31' WHERE irp=20
;;
UPDATE mvtRegPptal SET objetoGasto='otro puesto' WHERE irp=1
;;
UPDATE mvtRegPptal SET objetoGasto='Papel', docAsociado='Contrato 12', itercero='900' WHERE irp=2
;;
UPDATE mvtRegPptal SET valor=400 WHERE irp=7
;;
update pac set icd=icd+?+? where icd>=?
;;
update pac set icd=icd-? where icd>=?
;;
update pac set m1=?, m2=?, m3=?, m4=?, m5=?, m6=?, m7=?, m8=?, m9=?, m10=?, m11=?, m12=? where icd=?
;;
UPDATE permisos SET PASSWORD='vieja' WHERE LOGIN='gestordelibro'
;;
UPDATE PL SET Cantidad='S' WHERE numecuen IN ('110505', '110510')
;;
UPDATE PL SET codiveri='otro' WHERE numecuen='110505'
;;
UPDATE PL SET codiveri=NULL WHERE numecuen='110505'
;;
UPDATE PL SET exigterc='N', Cantidad='N', unidades='u', centcost='N', codiveri='K1' WHERE numecuen='110505'
;;
UPDATE PL SET exigterc='N', Cantidad='S', unidades='u' WHERE numecuen='110505'
;;
UPDATE PL SET exigterc='S' WHERE numecuen='110501'
;;
UPDATE PL SET exigterc=NULL WHERE numecuen='110501'
;;
UPDATE PL SET nombcuen='Gastos' WHERE numecuen='51'
;;
UPDATE PL SET nombcuen=?2 WHERE numecuen=?1
;;
UPDATE PL SET nombcuen=?2, codiveri=?3, rubro=?4 WHERE numecuen=?1
;;
UPDATE PL SET nombcuen=?2, exigterc=?3, Cantidad=?4, unidades=?5, centcost=?6, naturaleza=?7 WHERE numecuen=?1
;;
UPDATE PL SET nombcuen=?2, exigterc=?3, codiveri=?4, Cantidad=?5, unidades=?6, centcost=?7 WHERE numecuen=?1
;;
UPDATE pl SET numecuen = ?1 WHERE numecuen = ?2
;;
UPDATE PL SET rubro=?2, tipoRubro=?3 WHERE numecuen=?1
;;
UPDATE PlPpto SET nCuenta='Papelería' WHERE iCuenta='2.1.1.01' AND tipoCuenta='E'
;;
UPDATE reintegros SET fecha='2026-03-16' WHERE rowid=1
;;
UPDATE reintegros SET iusuario='otro'
;;
UPDATE reintegros SET justificacion='otra'
;;
UPDATE reintegros SET rubro='I1'
;;
UPDATE reintegros SET rubro=?2, valor=?3, fecha=?4, justificacion=?5 WHERE rowid=?1
;;
UPDATE TC SET CedulaNIT = ?2, digitoVerificacion = ?3, tipoDocumento = ?4, apellido1 = ?5, apellido2 = ?6, nombre1 = ?7, nombre2 = ?8, nombre = ?9, direccion = ?10, telefono = ?11, ciudad = ?12, dpto = ?13, razonSocial = ?14, razonComercial = ?15, autoretiva = ?16, autoretret = ?17, grado = ?18, grupo = ?19 WHERE (CedulaNIT = ?1 OR (?1 = '' AND CedulaNIT IS NULL))
;;
UPDATE TC SET direccion='Avenida de los Libertadores 1234 Bloque 7' WHERE CedulaNIT='900'
;;
UPDATE TC SET nombre='Nube; "sur"' WHERE CedulaNIT='900'
;;
with recursive k(i) as (select 1 union all select i + 1 from k where i < 3000) insert into MVT (numecuen, debito, descdocu, numedocu, fecha) select '110505', 1, 'CE', i, '2026-03-01' from k
;;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) INSERT INTO PL (numecuen) SELECT substr(CAST(100000 + i AS TEXT), 2) FROM n
;;
