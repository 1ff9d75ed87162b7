#include "config/modRegistry.h"
#include "platform/Bloqueo.h"
#include "platform/Database.h"
#include "support/DatosTerminal.h"
#include "support/DruvexSim.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The real program, offscreen, on a configured terminal of its own home with two logged
// transactions, one account and the simulated client answering the start-up update.
class Programa : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sembrar();
        wf.write("_druvex.emp", DruvexSim::RegistroEmp("00001234", "05", "OSDE BINARIO", "01", "AMBULATORIO"));
        DruvexSim::Guion g;
        g.archivos = DruvexSim::ArchivosTablasEjemplo();
        sim.setGuion(g);
        sim.iniciar();
    }
    void TearDown() override { sim.detener(); }

    void Sembrar()
    {
        EnSuCasa([this](Database& db) {
            db.EnsureSchema();
            DatosTerminal::Terminal(db, {1, wf.path()});
            DatosTerminal::ObraSocial(db, 1, "OSDE BINARIO", 5, 1);
            DatosTerminal::Prestador(db, 1, "CLINICA DEL SOL", "30700000049", "00001234", true);
            for (qint64 ticket : {1001, 1002}) {
                DatosTerminal::Logueada t{ticket};
                DatosTerminal::Transaccion(db, t);
                DatosTerminal::ArchivoTicket(t, "TICKET " + QByteArray::number(ticket));
            }
            modRegistry::GuardarValorRegistro(modRegistry::REG_SZ, "Terminal", "1");
        });
    }

    // `f` on the program's own embedded database, with the program's home.
    void EnSuCasa(const std::function<void(Database&)>& f)
    {
        const QByteArray antes = qgetenv("QUORVAN_HOME");
        const QByteArray dsn = qgetenv("QUORVAN_DSN");
        qputenv("QUORVAN_HOME", casa.toUtf8());
        qunsetenv("QUORVAN_DSN");
        {
            Database db;
            db.Open();
            f(db);
        }
        qputenv("QUORVAN_HOME", antes);
        if (!dsn.isEmpty()) qputenv("QUORVAN_DSN", dsn);
    }

    void Preparar(QProcess& p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUORVAN_HOME", casa);
        env.insert("QUORVAN_INFORME", casa + "/informe.txt");
        env.insert("QUORVAN_DIALOGOS", casa + "/sin-respuestas");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("QUORVAN_DSN");
        p.setProcessEnvironment(env);
        p.setProgram(QCoreApplication::applicationDirPath() + "/../Quorvan");
    }

    // The program as "$QUORVAN" of shell script `guion` under xvfb, with "$CASA" its home.
    void BajoX(QProcess& p, const QString& xvfb, const QString& guion, const QString& captura = {}) const
    {
        Preparar(p);
        QProcessEnvironment env = p.processEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QUORVAN", p.program());
        env.insert("CASA", home.path());
        env.insert("CAPTURA", captura);
        p.setProcessEnvironment(env);
        p.setProgram(xvfb);
        p.setArguments({"-a", "-s", "-screen 0 1280x900x24", "sh", "-c", guion});
        p.start();
    }

    // The first program started, up to its start screen: what it reported there.
    QString Arrancar(QProcess& p) const
    {
        Preparar(p);
        p.start();
        if (!p.waitForStarted(10000)) return {};
        const QString informe = casa + "/informe.txt";
        for (int i = 0; i < 300 && !QFile::exists(informe) && p.state() == QProcess::Running; ++i)
            p.waitForFinished(100);
        QFile f(informe);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir home;
    QString casa = home.path();
    TempFolder wf;
    DruvexSim sim{wf.path()};
};

}

TEST_F(Programa, ReachesTheStartScreenRefusesASecondCopyAndEndsOnSigterm)
{
    QProcess primero;
    const QString texto = Arrancar(primero);
    ASSERT_FALSE(texto.isEmpty()) << primero.readAllStandardError().toStdString();
    EXPECT_TRUE(texto.contains("ventana=frmInicio\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("filas=2\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("titulo_principal=Quorvan - (1) OSDE BINARIO [Term: 1]\n")) << texto.toStdString();
    // The simulated client records a take just after its status appears, so it may still be
    // recording while the program already reports.
    EXPECT_TRUE(sim.esperarRespuestas(1, 5000)) << "the start-up update was answered";
    EXPECT_EQ(sim.tomas().size(), 1);
    EXPECT_FALSE(Bloqueo(home.filePath("Quorvan.lock")).Tomar()) << "held";

    QProcess segundo;
    Preparar(segundo);
    segundo.start();
    ASSERT_TRUE(segundo.waitForFinished(20000));
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(segundo.readAllStandardError()).contains("Ya existe una instancia previa de la aplicación"));
    EXPECT_EQ(primero.state(), QProcess::Running) << "the first copy is untouched";

    primero.terminate();
    ASSERT_TRUE(primero.waitForFinished(20000));
    EXPECT_EQ(primero.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(primero.exitCode(), 0);
    EXPECT_TRUE(Bloqueo(home.filePath("Quorvan.lock")).Tomar()) << "the lock is released";
    EXPECT_FALSE(QString::fromUtf8(primero.readAllStandardError()).contains("Seguro que quiere salir"));
}

// Data folders named in Spanish and beyond: the program reaches its start screen on the tables
// of each folder's own database, whatever the driver manager does with such characters.
TEST_F(Programa, KeepsItsTablesInTheDataFolderWhateverItsName)
{
    // "lnk/../caja-é" is "a/caja-é" (the link leads to "a/b"), where the lock goes; "caja-é" stays empty.
    ASSERT_TRUE(QDir(home.path()).mkpath("a/b") && QDir(home.path()).mkdir("caja-é") && QFile::link(home.filePath("a/b"), home.filePath("lnk")));
    for (const QString nombre : {"Clínica Güemes", "caja€", "Turno 😀", "lnk/../caja-é"}) {
        SCOPED_TRACE(nombre.toStdString());
        casa = home.filePath(nombre);
        Sembrar();
        QProcess p;
        const QString texto = Arrancar(p);
        EXPECT_TRUE(texto.contains("filas=2\n")) << texto.toStdString() << p.readAllStandardError().toStdString();
        p.terminate();
        ASSERT_TRUE(p.waitForFinished(20000));
        QFile base(casa + "/Quorvan.db");
        ASSERT_TRUE(base.open(QIODevice::ReadOnly));
        EXPECT_TRUE(base.readAll().contains("CREATE TABLE Transaccion")) << "the tables are in the folder's own file";
        EXPECT_TRUE(QDir(home.filePath("caja-é")).isEmpty());
    }
}

// A folder named in Latin-1 bytes (copied from an older machine), whichever variable names it: the
// start refuses it, saying so, and makes no folder, of that spelling or another.
TEST_F(Programa, RefusesAFolderNotNamedInUtf8)
{
    TempFolder fuera;
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
        SCOPED_TRACE(variable);
        QProcess p;
        Preparar(p);
        // "\341", "á" in Latin-1, put by the shell: no QString carries it.
        p.start("sh", {"-c", "unset QUORVAN_HOME XDG_DATA_HOME XDG_CONFIG_HOME; export HOME=\"$2personal\" \"$1=$2caj$(printf '\\341')\"; exec \"$0\"",
                       p.program(), variable, fuera.path()});
        p.waitForFinished(20000);
        const QString salida = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(p.exitCode() == 1 && salida.contains("No se puede usar la carpeta " + fuera.file("caj") + "\\xe1: su nombre no está en "
                    "UTF-8. Cambie el nombre de la carpeta (o la variable " + variable + ") por uno en UTF-8.")) << salida.toStdString();
        EXPECT_EQ(fuera.listado(), QStringList());
    }
}

// The program under a real X server (Debian's xvfb), its screen captured with ImageMagick into
// the build folder's screenshots; skipped where either is missing.
TEST_F(Programa, UnderARealXServer)
{
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    const QString import = QStandardPaths::findExecutable("import");
    if (xvfb.isEmpty() || import.isEmpty()) GTEST_SKIP() << "xvfb-run or ImageMagick's import is not installed";
    const QString carpeta = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(carpeta);
    const QString captura = carpeta + "/x11.png";
    QFile::remove(captura);
    QProcess p;
    BajoX(p, xvfb,
          "\"$QUORVAN\" & q=$!; for i in $(seq 150); do [ -f \"$QUORVAN_INFORME\" ] && break; sleep 0.1; done; "
          "sleep 1; import -window root \"$CAPTURA\"; kill -TERM $q; wait $q",
          captura);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(captura));
}

// "Inicio" typed into the real window (xdotool under xvfb) on its start list, the log renamed
// under it from another connection: the program says why and goes on running.
TEST_F(Programa, InicioOnALogThatCannotAnswerKeepsItRunning)
{
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty()) GTEST_SKIP() << "no X server can start here: xvfb-run is not installed";
    ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "xdotool is missing (scripts/test installs it)";
    QProcess p;
    // Ready once the start list is there; Alt+I once the test has renamed the log.
    BajoX(p, xvfb,
          "\"$QUORVAN\" 2>\"$CASA/errores\" & q=$!; esperar() { for i in $(seq 300); do [ -f \"$1\" ] && break; "
          "sleep 0.1; done; }; esperar \"$QUORVAN_INFORME\"; : > \"$CASA/listo\"; esperar \"$CASA/rota\"; "
          "w=$(xdotool search --sync --pid $q --name '^Quorvan' | head -n 1); xdotool windowfocus --sync \"$w\" key "
          "--clearmodifiers alt+i; sleep 2; kill -0 $q && : > \"$CASA/vivo\"; kill -TERM $q; wait $q");
    for (int i = 0; i < 400 && !QFile::exists(home.filePath("listo")) && p.state() != QProcess::NotRunning; ++i)
        p.waitForFinished(100);
    if (p.state() == QProcess::NotRunning && p.readAllStandardError().contains("Xvfb failed to start"))
        GTEST_SKIP() << "no X server can start here";
    ASSERT_TRUE(QFile::exists(home.filePath("listo"))) << "the start list was not reached";
    EnSuCasa([](Database& db) { db.Execute("ALTER TABLE Transaccion RENAME TO TransaccionAparte"); });
    QFile(home.filePath("rota")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(p.waitForFinished(60000));
    QFile f(home.filePath("errores"));
    f.open(QIODevice::ReadOnly);
    const std::string salida = f.readAll().toStdString();
    EXPECT_NE(salida.find("No se pudo leer la lista de transacciones: "), std::string::npos) << salida;
    EXPECT_TRUE(QFile::exists(home.filePath("vivo"))) << "Quorvan ended: " << salida;
}
