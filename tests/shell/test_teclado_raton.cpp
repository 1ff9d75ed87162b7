// Every window as a person drives it, on a shown main window: mouse clicks, Enter in each text
// box, a paste, an accelerator.
#include "config/Coleccion.h"
#include "config/GeneralConfiguracion.h"
#include "config/clsConfig.h"
#include "config/clsOperacion.h"
#include "config/clsPrestaciones.h"
#include "engine/General.h"
#include "entry/EstadoEmuladorPOS.h"
#include "entry/frmEmuladorPOS.h"
#include "entry/frmBuscarPorAccion.h"
#include "entry/frmDiagnosticos.h"
#include "entry/frmInformeMedico.h"
#include "entry/frmPrestacion.h"
#include "platform/AplicacionProtegida.h"
#include "platform/Navegador.h"
#include "platform/Procesos.h"
#include "platform/ReglasEntrada.h"
#include "platform/TraduccionQt.h"
#include "platform/Twips.h"
#include "reports/frmControlFecha.h"
#include "reports/frmReporte.h"
#include "reports/frmValoraciones.h"
#include "shell/DisposicionPrincipal.h"
#include "shell/GeneralPrincipal.h"
#include "shell/frmAbout.h"
#include "shell/frmConfigurar.h"
#include "shell/frmImpresoras.h"
#include "shell/frmMain.h"
#include "shell/frmObraSocial.h"
#include "shell/frmPassword.h"
#include "shell/frmToolList.h"
#include "support/ConfiguracionPrueba.h"
#include "support/DatosTerminal.h"
#include "support/DbFixture.h"
#include "support/DruvexSim.h"
#include "support/ReleTcp.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "txlog/frmInicio.h"
#include "txlog/frmPrestacionGenerica.h"
#include "updater/frmUpgradeWizard.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

void Eventos() { QCoreApplication::processEvents(); }

// A window with checked boxes, a refused value for each, its closing buttons ("escape" for Escape;
// the close box is always tried), and the presses (a button's caption or an accelerator) that the
// value refuses first, with the box's message, as the entry window's "Aceptar" is refused.
struct Mala { const char* nombre; QString texto; QString mensaje = {}; };
struct Salidas {
    std::function<QWidget*()> abrir;
    QList<Mala> malas;
    QStringList salidas;
    QStringList rechazadas = {};
};
const QString kFechaMala = "99/99/9999";

// The main window on "(5) Salud Sur" off-line and "(2) OSDE Binario" on-line, with a working
// folder whose "tx" shows whether anything was sent.
class RatonTeclado : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        wf.mkdir("tx");
        General::DirectorioTrabajo = wf.path() + "/";
        General::NumeroTerminal = 7;
        // "Actualizar" asks for the tables the last start or configuration window ticked: none here.
        General::ActualizaNomencladores = 0;
        General::ActualizaMedicos = General::ActualizaEfectores = General::ActualizaPrestadores = General::ActualizaObrasS =
            General::ActualizaPrestaciones = General::ActualizaDiagnosticos = General::TipoIngresoAutomatico = false;
        ConfiguracionPrueba::GuardarObrasSociales(*Connect(), obras);
        m = std::make_unique<frmMain>();
        m->resize(1366, 740);
        m->show();
        Preparar();
    }
    void TearDown() override
    {
        m.reset();
        General::gConfig.reset();
        General::DirectorioTrabajo.clear();
        General::NumeroTerminal = General::OperacionActual = General::SubModoOperacion = 0;
        General::HabilitarCodigoPrestacion = false;
        DbFixture::TearDown();
    }
    // The configuration in memory again (the configuration window loads its own).
    void Preparar()
    {
        General::gConfig = std::make_shared<clsConfig>();
        General::gConfig->setIdTerminal(General::gConfig->getIdTerminal(home() + "/"));
        ConfiguracionPrueba::ObrasSociales(obras);
        ConfiguracionPrueba::Prestadores({{1, "CLINICA DEL SOL", "30700000049"}});
        EstadoEmuladorPOS::Instancia() = EstadoEmuladorPOS{};
        m->ObraSocial->RefrescarLista();
    }
    // A window opened afresh on the first insurer, shown and active.
    QPointer<QWidget> Mostrar(const std::function<QWidget*()>& abrir)
    {
        Preparar();
        Elegir(1);
        QPointer<QWidget> w = abrir();
        if (w.isNull()) return w;
        if (w->isWindow()) w->setAttribute(Qt::WA_DeleteOnClose);
        w->window()->show();
        QApplication::setActiveWindow(w->window());
        Eventos();
        return w;
    }
    void Elegir(int fila)
    {
        QListWidget* l = m->ObraSocial->lstObraSocial;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(fila)).center());
        Eventos();
    }
    // What Enter must leave alone: the logs, the stored configuration, the working folder.
    QString Huella()
    {
        auto cn = Connect();
        QString h = cn->Query("SELECT DefaultOS FROM Parametros").value(0).toString();
        for (const char* t : {"Transaccion", "TOSDE_svl1", "TGenerica_svl1", "Prestadores", "ObrasSociales", "Parametros"})
            h += QString(" %1").arg(cn->Query(QString("SELECT * FROM ") + t).RowCount());
        return h + QDir(wf.path() + "/tx").entryList(QDir::Files).join(",");
    }

    void Dejar(const QList<Salidas>& filas);
    std::function<QWidget*()> Trabajo(void (frmMain::*menu)(), const char* nombre);
    frmInicio* Inicio() { return qobject_cast<frmInicio*>(m->FormularioTrabajo("frmInicio")); }

    QList<ConfiguracionPrueba::ObraSocial> obras{{"Salud Sur", 5, false, false, 12, true, true, 41},
                                                 {"OSDE Binario", 2, true, false, 11, true, true, 42}};
    TempFolder wf;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmMain> m;
};

// A click on a line chooses that insurer as the arrow keys do: caption, company code, stored
// default, on-line entries, the working windows of the old insurer closed.
TEST_P(RatonTeclado, AMouseClickChoosesTheInsurer)
{
    Elegir(1);
    EXPECT_EQ(m->ObraSocial->txtObraSocialSeleccionada->text(), "(2) OSDE Binario");
    EXPECT_EQ(m->ObraSocial->lblEmpresa->text(), "11");
    EXPECT_TRUE(Huella().startsWith("OSDE Binario "));
    EXPECT_TRUE(m->ToolList->cmdVerificar[0]->isEnabled());
    Elegir(0);
    EXPECT_EQ(m->ObraSocial->lblEmpresa->text(), "12");
    EXPECT_TRUE(Huella().startsWith("Salud Sur "));
    EXPECT_FALSE(m->ToolList->cmdVerificar[0]->isEnabled());
    QTest::mouseClick(m->ToolList->cmdInformar[0], Qt::LeftButton);
    EXPECT_EQ(m->windowTitle(), "Quorvan (Informar Prestación) - Salud Sur");
    ASSERT_NE(m->FormularioTrabajo("frmOSGenerica"), nullptr);

    Elegir(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m->FormularioTrabajo("frmOSGenerica"), nullptr);
    m->Menu("mnuInformarPrestacionSinFecha")->trigger();
    EXPECT_NE(m->FormularioTrabajo("frmEmuladorPOS"), nullptr);
    EXPECT_EQ(EstadoEmuladorPOS::Instancia().NombreObraSocial, "OSDE Binario");
    EXPECT_EQ(m->windowTitle(), "Quorvan (Informar Prestación) - OSDE Binario");
}

// Every window: Enter in each text box stores, sends and closes nothing ("txtNombreOS" gives it
// an action, adding the insurer, and "txtClave", checking the code); a dialog without a text box
// keeps its default button. Letters pasted into a digits-only box are refused whole; digits go in;
// Tab, Shift+Tab and the editing keys pass its key rule.
TEST_P(RatonTeclado, EnterAndPasteInEveryWindow)
{
    using M = frmMain;
    auto trabajo = [this](void (M::*menu)(), const char* nombre) {
        return [=]() -> QWidget* { (m.get()->*menu)(); return m->FormularioTrabajo(nombre); };
    };
    auto entrada = [&](void (M::*menu)()) { return trabajo(menu, "frmEmuladorPOS"); };
    auto lista = [this] { return new QTreeWidget(m.get()); };
    const struct {
        const char* ventana;
        std::function<QWidget*()> abrir;
        QStringList soloDigitos;
    } filas[] = {
        {"principal", [this] { return static_cast<QWidget*>(m.get()); }, {}},
        {"configuracion", [] { auto* d = new frmConfigurar; d->Form_Load(); return d; }, {"txtCUIT"}},
        {"impresoras", [] { auto* d = new frmImpresoras; d->Form_Load(); return d; }, {}},
        {"clave", [] { return new frmPassword; }, {}},
        {"verificacion", entrada(&M::mnuVerificarPrestador_Click), {"txtCSC"}},
        {"informar", entrada(&M::mnuInformarPrestacionSinFecha_Click), {"txtCSC"}},
        {"rescate", entrada(&M::mnuConsultarAutorizacion_Click), {"txtAUWREF", "txtAUNREF"}},
        {"anulacion", entrada(&M::mnuAnulacion_Click), {}},
        {"internacion", entrada(&M::mnuAdmisionInternacion_Click), {}},
        {"odontologia", entrada(&M::mnuAutorizacionOrtodoncia_Click), {}},
        {"diagnostico", entrada(&M::mnuInformarDiagnostico_Click), {}},
        {"linea", [&] { auto* d = new frmPrestacion(lista(), "(2) OSDE Binario"); d->Form_Load(); return d; }, {"txtAUCAN"}},
        {"busqueda", [] { auto* d = new frmBuscarPorAccion(nullptr, nullptr); d->Form_Load(); return d; }, {}},
        {"diagnosticos", [] { auto* d = new frmDiagnosticos; d->Form_Load(); return d; }, {}},
        {"informe", [this] { return new frmInformeMedico("CLINICA", "123", new QLineEdit(m.get())); }, {}},
        {"captura", [&] { Elegir(0); return trabajo(&M::mnuInformarPrestacionSinFecha_Click, "frmOSGenerica")(); },
         {"txtNumeroAutorizacion", "txtTipoMatricula", "txtNumeroMatricula"}},
        {"fila", [&] { auto* d = new frmPrestacionGenerica(lista(), "(5) Salud Sur"); d->Form_Load(); return d; }, {}},
        {"cierre", trabajo(&M::mnuCierreLote_Click, "frmCierres"), {"txtNumeroCierre"}},
        {"receta", trabajo(&M::mnuMedicamentos_Click, "frmVademecum"), {"txtCSC"}},
        {"reportes", [] { return new frmReporte; }, {}},
        {"exportar", trabajo(&M::mnuOsde_Click, "frmExportarDatos"), {}},
        {"purga", [] {
             auto* d = frmControlFecha::Mostrar("11", nullptr);
             QTest::mouseClick(d->cmdNo, Qt::LeftButton);
             // The dialog grew with its date row: the wrapped explanation is whole.
             EXPECT_GE(d->Label3->height(), d->Label3->heightForWidth(d->Label3->width()));
             EXPECT_TRUE(d->rect().contains(d->cmdOK->geometry()));
             return d;
         }, {}},
        {"valoraciones", [] { auto* d = new frmValoraciones; d->Form_Load(); return d; }, {}},
        {"acerca", [] { return new frmAbout; }, {}},
        {"asistente", [this] { return new frmUpgradeWizard({wf.path(), "3.1.7", "", "", "0.0.0"}); }, {}},
    };
    int pulsadas = 0;
    for (const auto& f : filas) {
        SCOPED_TRACE(f.ventana);
        QPointer<QWidget> w = Mostrar(f.abrir);
        ASSERT_FALSE(w.isNull());
        const QString antes = Huella();
        int predeterminados = 0;
        for (QPushButton* b : w->findChildren<QPushButton*>()) predeterminados += b->isDefault() || b->autoDefault();
        EXPECT_EQ(predeterminados > 0, qobject_cast<QDialog*>(w) && !ReglasEntrada::TieneCajaDeTexto(w));
        QTabWidget* hojas = w->findChild<QTabWidget*>();
        for (int hoja = 0; hoja < (hojas ? hojas->count() : 1); ++hoja) {
            if (hojas) hojas->setCurrentIndex(hoja);
            for (QLineEdit* caja : w->findChildren<QLineEdit*>()) {
                if (!caja->isVisible() || !caja->isEnabled() || caja->isReadOnly()) continue;
                QWidget* foco = qobject_cast<QComboBox*>(caja->parentWidget()) ? caja->parentWidget() : caja;
                SCOPED_TRACE(foco->objectName().toStdString());
                foco->setFocus(Qt::TabFocusReason);
                Eventos();
                ASSERT_EQ(QApplication::focusWidget(), foco) << dialogs.messages().join('|').toStdString();
                caja->selectAll();
                // A text the box's leave check takes.
                const bool fecha = foco->objectName().contains("Fecha") || foco->objectName() == "txtAUFECP";
                QTest::keyClicks(caja, fecha ? "01/02/2024" : "123");
                dialogs.clear();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                Eventos();
                ++pulsadas;
                if (foco->objectName() == "txtNombreOS" || foco->objectName() == "txtClave") continue;
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(dialogs.messages(), QStringList());
                EXPECT_EQ(Huella(), antes);
            }
        }
        for (const QString& nombre : f.soloDigitos) {
            SCOPED_TRACE(nombre.toStdString());
            auto* caja = w->findChild<QLineEdit*>(nombre);
            ASSERT_NE(caja, nullptr);
            caja->setText("12");
            caja->setFocus();
            // Ctrl+V as a keyboard sends it: the control character, not a "v".
            auto pegar = [caja](const char* texto) {
                QApplication::clipboard()->setText(texto);
                QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
            };
            pegar("2x5");
            EXPECT_EQ(caja->text(), "12");
            pegar("34");
            // The rescue reference's key filter refuses the paste key itself.
            EXPECT_EQ(caja->text(), nombre == "txtAUWREF" ? "12" : "1234");

            // Tab in every filtered box, and the editing keys, with the characters a keyboard sends.
            if (hojas)
                for (int hoja = 0; hoja < hojas->count(); ++hoja)
                    if (hojas->widget(hoja)->isAncestorOf(caja)) hojas->setCurrentIndex(hoja);
            ASSERT_TRUE(caja->isVisible() && caja->isEnabled());
            caja->setText("123");
            QApplication::clipboard()->clear();
            const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, nada;
            const struct { Qt::Key k; Qt::KeyboardModifiers mod; const char* texto; const char* queda; } pasos[] = {
                {Qt::Key_A, ctrl, "\x01", "123"}, {Qt::Key_C, ctrl, "\x03", "123"}, {Qt::Key_X, ctrl, "\x18", ""},
                {Qt::Key_Z, ctrl, "\x1a", "123"}, {Qt::Key_Home, nada, "", "123"}, {Qt::Key_Delete, nada, "\x7f", "23"},
                {Qt::Key_End, nada, "", "23"}, {Qt::Key_Left, nada, "", "23"}, {Qt::Key_Backspace, nada, "\b", "3"},
                {Qt::Key_Z, ctrl, "\x1a", "23"}, {Qt::Key_Z, ctrl, "\x1a", "123"}, // a value every leave check takes
                {Qt::Key_Tab, nada, "\t", "123"}, {Qt::Key_Backtab, Qt::ShiftModifier, "\t", "123"}};
            for (const auto& p : pasos) {
                caja->setFocus(Qt::MouseFocusReason);
                QTest::sendKeyEvent(QTest::Click, caja, p.k, QString(p.texto), p.mod);
                Eventos();
                EXPECT_EQ(caja->text(), p.queda) << p.k;
                if (p.k == Qt::Key_Tab || p.k == Qt::Key_Backtab) EXPECT_NE(QApplication::focusWidget(), caja) << p.k;
            }
            EXPECT_EQ(QApplication::clipboard()->text(), "123");
            EXPECT_EQ(dialogs.messages(), QStringList());
        }
        EXPECT_EQ(Huella(), antes);
        if (w != m.get()) w->close();
        General::DescargarFormularios("");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(pulsadas, 90) << "every box of every window";
}

// A number pasted into a digits-only box goes in without its separators, whichever way it is
// pasted; anything else, or more digits than the box has room for, refuses the paste whole. A
// box that takes "-" keeps a paste as it stands.
TEST_P(RatonTeclado, ANumberPastesWithItsSeparators)
{
    frmConfigurar configuracion;
    configuracion.Form_Load();
    configuracion.show();
    frmPrestacion linea(new QTreeWidget(m.get()), "(2) OSDE Binario");
    linea.Form_Load();
    linea.show();
    linea.txtAUODP->show();
    linea.txtAUODP->setEnabled(true);
    QLineEdit* cuit = configuracion.txtCUIT;
    enum Forma { CtrlV, ShiftInsert, Menu, Soltar };
    const struct { QLineEdit* caja; QString pegado; Forma forma; const char* despues; } casos[] = {
        {cuit, "20-12345678-9", CtrlV, "20123456789"}, // longer than the box until its dashes are out
        {cuit, " 20123456789 ", ShiftInsert, "20123456789"}, {cuit, "20123456789\r\n", Menu, "20123456789"},
        {cuit, QString("20 123") + QChar(0xA0) + "45\n", Soltar, "2012345"},
        {cuit, "20-12345678-90", CtrlV, ""}, // a digit too many: never cut short
        {cuit, "-5", CtrlV, ""}, {cuit, "5-", Menu, ""}, {cuit, "1\t2", CtrlV, ""}, {cuit, "1.5", Soltar, ""},
        {cuit, "12A", CtrlV, ""}, {cuit, "1\r\n2", CtrlV, ""}, {linea.txtAUODP, "1-2", CtrlV, "1-2"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        c.caja->clear();
        c.caja->setFocus();
        QApplication::clipboard()->setText(c.pegado);
        const QPoint punto(4, c.caja->height() / 2);
        if (c.forma == CtrlV) {
            // As a keyboard sends it: the control character, not a "v".
            QTest::sendKeyEvent(QTest::Click, c.caja, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
        } else if (c.forma == ShiftInsert) {
            QTest::keyClick(c.caja, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (c.forma == Menu) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, punto, c.caja->mapToGlobal(punto));
            QApplication::sendEvent(c.caja, &menu);
            auto* abierto = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(abierto, nullptr);
            for (QAction* a : abierto->actions())
                if (a->text().startsWith(QLineEdit::tr("&Paste"))) a->trigger();
            abierto->close();
        } else {
            QMimeData datos;
            datos.setText(c.pegado);
            QDragEnterEvent entra(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(c.caja, &entra);
            QDropEvent soltar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(c.caja, &soltar);
        }
        EXPECT_EQ(c.caja->text().toStdString(), c.despues);
    }
}

// An accelerator runs the focused field's leave check first and is dropped when it refuses;
// "&Cerrar" never checks.
TEST_P(RatonTeclado, AcceleratorsRunTheLeaveCheckFirst)
{
    QTreeWidget destino;
    frmPrestacionGenerica d(&destino, "(5) Salud Sur");
    d.Form_Load();
    d.show();
    QApplication::setActiveWindow(&d);
    d.txtPrestacion->setFocus();
    for (const char* texto : {"12A", "12"}) {
        d.txtPrestacion->setText(texto);
        QTest::keyClick(d.txtPrestacion, Qt::Key_A, Qt::AltModifier);
        QTest::qWait(250);
    }
    EXPECT_EQ(dialogs.messages(), QStringList{"Debe ingresar un valor numérico."});
    ASSERT_EQ(destino.topLevelItemCount(), 1);
    EXPECT_EQ(destino.topLevelItem(0)->text(0), "12");
    d.txtPrestacion->setText("ABC");
    QTest::keyClick(d.txtPrestacion, Qt::Key_C, Qt::AltModifier);
    QTest::qWait(250);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// A real click on the close box of a working window's frame (from inside the window: a move along
// the title bar would start a drag); a dialog's close box is the window manager's close event.
void CajaDeCierre(QWidget* w)
{
    auto* s = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (!s) return void(w->close());
    QStyleOptionTitleBar o;
    o.initFrom(s);
    o.titleBarFlags = s->windowFlags();
    o.rect = QRect(0, 0, s->width(), s->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, s));
    const QPoint p = s->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, s).center();
    QTest::mouseMove(s, s->rect().center());
    QTest::mouseMove(s, p);
    QTest::mouseClick(s, Qt::LeftButton, {}, p);
}

// Each way out leaves at once, whatever the box holds: no message, nothing sent or stored. In the
// entry window "Aceptar" still refuses first (the date selected whole), leaving unlocks the main
// window, and Escape in an open list closes only the list.
void RatonTeclado::Dejar(const QList<Salidas>& filas)
{
    for (const auto& f : filas)
        for (const auto& [nombre, texto, mensaje] : f.malas)
            for (const QString& salida : f.salidas + QStringList{"cierre"}) {
                SCOPED_TRACE(testing::Message() << nombre << " " << salida.toStdString());
                QPointer<QWidget> w = Mostrar(f.abrir);
                ASSERT_FALSE(w.isNull());
                auto* caja = w->findChild<QLineEdit*>(nombre);
                ASSERT_NE(caja, nullptr);
                if (auto* h = w->findChild<QTabWidget*>())
                    for (int i = 0; i < h->count(); ++i)
                        if (h->widget(i)->isAncestorOf(caja)) h->setCurrentIndex(i);
                ASSERT_TRUE(caja->isEnabled());
                auto escribir = [&] {
                    caja->setFocus(Qt::TabFocusReason);
                    caja->clear();
                    QTest::keyClicks(caja, texto);
                    if (caja->text() != texto) caja->setText(texto); // a text the keys refuse
                    EXPECT_EQ(QApplication::focusWidget(), caja);
                    dialogs.clear();
                };
                escribir();
                const QString antes = Huella();
                for (const QString& pulsada : f.rechazadas) {
                    SCOPED_TRACE(pulsada.toStdString());
                    if (pulsada.startsWith("Alt+")) QTest::keySequence(caja, QKeySequence(pulsada));
                    else
                        for (QPushButton* b : w->findChildren<QPushButton*>())
                            if (b->text() == pulsada) QTest::mouseClick(b, Qt::LeftButton);
                    QTest::qWait(250); // an accelerator's press would land now
                    EXPECT_EQ(dialogs.messages().join('|').toStdString(), mensaje.toStdString());
                    EXPECT_EQ(QApplication::focusWidget(), caja);
                    EXPECT_EQ(caja->selectedText(), texto);
                    EXPECT_EQ(Huella(), antes);
                    escribir();
                }
                auto* entrada = qobject_cast<frmEmuladorPOS*>(w);
                if (entrada) {
                    QTest::mouseClick(entrada->cmdAceptar, Qt::LeftButton);
                    EXPECT_TRUE(dialogs.messages().value(0).startsWith(caja == entrada->txtAUFECP ? "Fecha de Práctica" : "Nº de"));
                    if (caja == entrada->txtAUFECP) EXPECT_EQ(caja->selectedText(), texto);
                    escribir();
                    if (salida == "escape") {
                        entrada->cboNombre->showPopup();
                        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                        ASSERT_TRUE(w->isVisible());
                    }
                }
                if (salida == "escape") QTest::keyClick(caja, Qt::Key_Escape);
                else if (salida == "cierre") CajaDeCierre(w);
                else QTest::mouseClick(w->findChild<QPushButton*>(salida), Qt::LeftButton);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(w.isNull() || !w->isVisible());
                EXPECT_EQ(dialogs.messages().join('|').toStdString(), "");
                EXPECT_EQ(Huella(), antes);
                if (entrada) {
                    EXPECT_TRUE(General::MenuPrincipalHabilitado() && m->ToolList->cmdVerificar[0]->isEnabled());
                    EXPECT_EQ(General::OperacionActual, salida == "cierre" ? 7 : 0);
                }
                if (w && w != m.get()) w->close();
                General::DescargarFormularios("");
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
}

std::function<QWidget*()> RatonTeclado::Trabajo(void (frmMain::*menu)(), const char* nombre)
{
    return [=]() -> QWidget* { (m.get()->*menu)(); return m->FormularioTrabajo(nombre); };
}

TEST_P(RatonTeclado, EveryWayOutOfTheEntryWindowWhateverABoxHolds)
{
    Dejar({{Trabajo(&frmMain::mnuInformarPrestacionConFecha_Click, "frmEmuladorPOS"),
            {{"txtAUFECP", kFechaMala}, {"txtAUNREF", "1-2"}}, {"cmdCancelar", "escape"}}});
}

// The other windows with checked boxes: closing buttons, close box and (dialogs) Escape.
TEST_P(RatonTeclado, EveryOtherWindowIsLeftWhateverItsBoxesHold)
{
    using M = frmMain;
    const QString fecha = kFechaMala;
    Dejar({
        {[this] {
             General::HabilitarCodigoPrestacion = true; // as the entry window of a service report leaves it
             auto* d = new frmPrestacion(new QTreeWidget(m.get()), "(2) OSDE Binario");
             d->Form_Load();
             return d;
         },
         {{"txtAUPRE", ""}, {"txtAUCAN", "0"}}, {"cmdCancel", "escape"}},
        {[this] { Elegir(0); return Trabajo(&M::mnuInformarPrestacionSinFecha_Click, "frmOSGenerica")(); },
         {{"txtNumeroAfiliado", ""}, {"txtNumeroAutorizacion", "12A"}, {"txtNumeroMatricula", "1.5"}}, {"cmdCancelar"}},
        {[this] { auto* d = new frmPrestacionGenerica(new QTreeWidget(m.get()), "(5) Salud Sur"); d->Form_Load(); return d; },
         {{"txtPrestacion", "12A"}, {"txtAutorizacion", "x"}}, {"cmdCancel", "escape"}},
        {[] { frmConfigurar::Estado() = {}; auto* d = new frmConfigurar; d->Form_Load(); return d; }, {{"txtCUIT", "123"}},
         {"cmdCancelar", "escape"}},
        {Trabajo(&M::mnuCierreLote_Click, "frmCierres"), {{"txtFechaDesde", fecha}, {"txtFechaHasta", fecha}, {"txtNumeroCierre", ""}},
         {"cmdCancelar"}},
        {Trabajo(&M::mnuMedicamentos_Click, "frmVademecum"), {{"txtCSC", "12"}, {"txtcodigoOSDE", "999"}}, {"cmdCancelar"}},
        {[] { return new frmReporte; }, {{"txtFecha_desde", fecha}, {"txtFecha_hasta", fecha}}, {"cmdOpcion_3", "escape"}},
        {Trabajo(&M::mnuOsde_Click, "frmExportarDatos"),
         {{"txtFechaDesde", fecha, "Fecha desde inválida"}, {"txtFechaHasta", fecha, "Fecha hasta inválida"}}, {"cmdCerrar"},
         {"&Exportar txt", "Exportar &xls", "Alt+E", "Alt+X"}},
        {[] { auto* d = frmControlFecha::Mostrar("11", nullptr); QTest::mouseClick(d->cmdNo, Qt::LeftButton); return d; },
         {{"txtFechaActual", fecha, "Fecha inválida"}}, {"escape"}, {"Ok"}},
    });
}

// At 1366x768 the side bar with every operation scrolls to its last button, clear of the
// working windows; the smallest main window keeps five insurer lines; the start fits the screen.
TEST_P(RatonTeclado, TheSideBarScrollsToItsLastButton)
{
    using namespace DisposicionPrincipal;
    EXPECT_EQ(AltoArranque(Twips::DePixeles(740), Twips::DePixeles(30)), Twips::DePixeles(710));
    EXPECT_EQ(AltoArranque(Twips::DePixeles(1040), Twips::DePixeles(30)), kAltoArranque);
    auto operaciones = std::make_shared<Coleccion<clsOperacion>>();
    for (const char* codigo : {"01A", "01B", "01C", "02A", "02B", "02L", "02C", "02D", "03A", "04A", "02S", "02E", "02I",
                               "02Q", "02P", "2C", "2CB", "3A", "05F", "03F", "31"}) {
        auto o = std::make_shared<clsOperacion>();
        o->strIdentificacion = codigo;
        o->intUtiliza = 1;
        operaciones->Add(o);
    }
    General::gConfig->setOperaciones(operaciones);
    Elegir(1);
    m->resize(1366, 768);
    m->mnuInicio_Click();
    Eventos();
    QScrollArea* barra = m->BarraLateral;
    QScrollBar* desplazamiento = barra->verticalScrollBar();
    ASSERT_TRUE(desplazamiento->isVisible());
    EXPECT_LE(barra->x() + barra->width(), Twips::APixeles(kIzquierdaTrabajo));
    if (GetParam() == DbEngine::SQLite) {
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/../screenshots");
        m->grab().save(QCoreApplication::applicationDirPath() + "/../screenshots/main-window-1366x768.png");
    }
    for (int i = 0; i < 10 && desplazamiento->value() < desplazamiento->maximum(); ++i) {
        QTest::mouseClick(desplazamiento, Qt::LeftButton, {}, QPoint(desplazamiento->width() / 2, desplazamiento->height() - 20));
        Eventos();
    }
    QPushButton* ultimo = m->ToolList->cmdMedicamento;
    EXPECT_TRUE(barra->viewport()->rect().contains(QRect(ultimo->mapTo(barra->viewport(), QPoint()), ultimo->size())));
    QTest::mouseClick(ultimo, Qt::LeftButton);
    EXPECT_NE(m->FormularioTrabajo("frmVademecum"), nullptr);

    m->resize(200, 200);
    EXPECT_EQ(m->size(), QSize(800, 560));
    QListWidget* l = m->ObraSocial->lstObraSocial;
    EXPECT_GE(l->viewport()->height() / l->sizeHintForRow(0), 5);
}

// "Inicio" on an open list whose log cannot answer, by the mouse and by Alt+I: the program goes
// on, tells why, and keeps the list's window and rows; once the log answers, "Inicio" reads it
// again. A cut connection alone is opened again and read at once.
TEST_P(RatonTeclado, InicioOnAListWhoseLogCannotAnswerKeepsIt)
{
    qint64 ticket = 1001; // one a minute from 10:01: the list's order is the time's
    const auto registrar = [&] { DatosTerminal::Transaccion(*Connect(), {ticket, "20240315", QString::number(ticket++)}); };
    const auto tickets = [&] {
        QStringList t;
        for (int i = 0; Inicio() && i < Inicio()->lvwTransacciones->model()->rowCount(); ++i) t << Inicio()->TextoDeFila(i, 5);
        return t.join(' ');
    };
    registrar();
    m->mnuInicio_Click();
    const struct { const char* como; bool renombrar, cortar; } casos[] = {
        {"the log renamed", true, false}, {"the connection cut, the log renamed", true, true}, {"the connection cut", false, true}};
    for (const auto& c : casos)
        for (bool teclado : {false, true}) {
            if (c.cortar && !isPostgreSQL()) continue;
            const std::string caso = c.como + std::string(teclado ? ", Alt+I" : ", mouse");
            const auto inicio = [&] {
                dialogs.clear();
                if (teclado) QTest::keyClick(m.get(), Qt::Key_I, Qt::AltModifier);
                else QTest::mouseClick(m->menuBar(), Qt::LeftButton, {}, m->menuBar()->actionGeometry(m->Menu("mnuInicio")).center());
                Eventos();
                EXPECT_TRUE(Inicio() && Inicio()->isVisible()) << caso;
            };
            const QString antes = tickets();
            registrar();
            if (c.renombrar) Connect()->Execute("ALTER TABLE Transaccion RENAME TO TransaccionAparte");
            if (c.cortar) CortarConexion(ProcesoServidor(*General::gConfig->Prestaciones()->cnQuorvan));
            inicio();
            if (c.renombrar) {
                ASSERT_EQ(dialogs.shown.size(), 1) << caso;
                EXPECT_TRUE(dialogs.shown[0].text.startsWith("No se pudo leer la lista de transacciones: ")) << caso;
                EXPECT_EQ(tickets(), antes) << caso;
                Connect()->Execute("ALTER TABLE TransaccionAparte RENAME TO Transaccion");
                inicio();
            }
            EXPECT_TRUE(dialogs.messages().isEmpty()) << caso;
            EXPECT_EQ(tickets(), antes + ' ' + QString::number(ticket - 1)) << caso << ": read again";
        }
}

INSTANTIATE_TEST_SUITE_P(Engines, RatonTeclado, DbEngines(), DbEngineName);

// A database that cannot answer as a desk meets it: on PostgreSQL the desk goes through a relay
// that is stopped (new connections refused) or whose server processes are ended; on SQLite the
// tables are renamed away or another connection holds the file's write lock.
enum class Falla { ServidorDetenido, ConexionCortada, TablasFuera, ArchivoBloqueado };
const char* const kFallas[] = {"server stopped", "connection cut", "tables gone", "file locked"};
enum class Usa { Nada, Lee, Escribe };
struct Accion { QString nombre; Usa usa; std::function<void()> preparar, hacer; };

class BaseQueNoResponde : public RatonTeclado {
protected:
    void SetUp() override
    {
        RatonTeclado::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Navegador::setAbridor([](const QUrl&) { return true; });
        Procesos::setIniciador([](const QString&, const QStringList&, const QString&) { return 0; });
        auto cn = Connect();
        cn->Execute("DELETE FROM Parametros");
        DatosTerminal::Terminal(*cn, {7, wf.path() + "/", "OSDE Binario", 2});
        DatosTerminal::Prestador(*cn, 1, "CLINICA DEL SOL", "30700000049", "12345678", true);
        DatosTerminal::Transaccion(*cn, {});
        DatosTerminal::ArchivoTicket({}, "TICKET 1\r\n");
        wf.write("_druvex.emp", DruvexSim::RegistroEmp("12345678", "11", "OSDE Binario", "02", "AMBULATORIO"));
        if (isPostgreSQL()) {
            rele = std::make_unique<ReleTcp>(ReleTcp::PuertoDe(connectionString()), ReleTcp::Escucha());
            qputenv("QUORVAN_DSN", ReleTcp::Cadena(connectionString(), rele->puerto, "127.0.0.1").toUtf8());
        }
        General::gConfig = std::make_shared<clsConfig>();
        General::gConfig->LoadConfig(7, true);
        General::LicenciaSeleccionada = "12345678";
        m->ObraSocial->RefrescarLista();
        Elegir(1);
        cliente = std::make_unique<DruvexSim>(wf.path());
        cliente->iniciar();
        // A modal window the action opens is closed as the clerk would.
        cerrador.callOnTimeout([] { if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject(); });
        cerrador.start(20);
    }
    void TearDown() override
    {
        cerrador.stop();
        cliente.reset();
        bloqueo.reset();
        RatonTeclado::TearDown();
        General::ConexionBD.reset();
        General::LicenciaSeleccionada.clear();
        rele.reset();
        Navegador::setAbridor({});
        Procesos::setIniciador({});
    }
    void Fallar(Falla f, bool reparar = false)
    {
        auto cn = Connect();
        if (f == Falla::ServidorDetenido) // the relay again on the port the desk knows
            rele = reparar ? std::make_unique<ReleTcp>(ReleTcp::PuertoDe(connectionString()),
                                                       ReleTcp::Escucha(htonl(INADDR_LOOPBACK), ReleTcp::PuertoDe(qEnvironmentVariable("QUORVAN_DSN"))))
                           : nullptr;
        if (f == Falla::ConexionCortada && !reparar)
            for (int puerto : rele->PuertosHaciaElServidor())
                if (const DbResult r = cn->Query("SELECT pid FROM pg_stat_activity WHERE client_port = ?", {puerto}); !r.EOF_())
                    CortarConexion(r.value(0).toLongLong());
        if (f == Falla::TablasFuera) {
            QStringList tablas;
            for (DbResult r = cn->Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"); !r.EOF_(); r.MoveNext())
                tablas << r.value(0).toString();
            for (const QString& t : tablas) cn->Execute(QString("ALTER TABLE %1 RENAME TO %2").arg(t, reparar ? t.chopped(6) : t + "_fuera"));
        }
        if (f == Falla::ArchivoBloqueado) reparar ? bloqueo.reset() : void((bloqueo = Connect())->Execute("BEGIN EXCLUSIVE"));
    }
    // Every window but the main one closed as the clerk closes it; leaving the program is refused.
    void Limpiar()
    {
        dialogs.msgAnswers = QList<int>(4, Vbc::vbNo);
        if (configuracion) configuracion->close();
        delete configuracion;
        dialogs.msgAnswers.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        General::DescargarFormularios("");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each enabled menu entry, reached by clicking the menu bar and then each open menu.
    void Menus(QMenu* menu, QList<QAction*> camino, QList<Accion>& acciones)
    {
        for (QAction* a : menu ? menu->actions() : m->menuBar()->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
            const QList<QAction*> hasta = camino + QList<QAction*>{a};
            if (a->menu()) Menus(a->menu(), hasta, acciones);
            else acciones.append({a->objectName(), a->objectName() == "mnuActualizarPrestadores" ? Usa::Escribe : a->objectName() == "mnuInicio" ? Usa::Lee : Usa::Nada,
                                  [] {}, [this, hasta] {
                                      QTest::mouseClick(m->menuBar(), Qt::LeftButton, {}, m->menuBar()->actionGeometry(hasta[0]).center());
                                      for (int i = 1; i < hasta.size(); ++i) {
                                          QMenu* abierto = hasta[i - 1]->menu();
                                          ASSERT_TRUE(QTest::qWaitFor([&] { return abierto->isVisible(); }, 2000)) << abierto->objectName().toStdString();
                                          QTest::mouseClick(abierto, Qt::LeftButton, {}, abierto->actionGeometry(hasta[i]).center());
                                      }
                                  }});
        }
    }

    std::unique_ptr<ReleTcp> rele;
    std::unique_ptr<Database> bloqueo;
    QPointer<frmConfigurar> configuracion;
    QTimer cerrador;
    std::unique_ptr<DruvexSim> cliente;
};

// Every menu entry, the start list's buttons and row, and the configuration window's buttons,
// each while the database cannot answer: the program goes on, says what failed, keeps the
// window usable and the desk's lists, and the same action works once the database answers.
// An entry that needs no answer opens a window on what the desk holds in memory.
TEST_P(BaseQueNoResponde, EveryActionFacingADatabaseThatCannotAnswer)
{
    QList<Accion> acciones;
    Menus(nullptr, {}, acciones);
    EXPECT_GT(acciones.size(), 30) << "every menu entry in use";
    const auto clic = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
    acciones += QList<Accion>{
        {"Filtrar", Usa::Lee, [this] { m->mnuInicio_Click(), Inicio()->cboNombre->setCurrentIndex(0); }, [&] { clic(Inicio()->cmdFiltrar); }},
        {"Buscar", Usa::Nada, [this] { m->mnuInicio_Click(), Inicio()->cboNombre->setCurrentIndex(0), Inicio()->txtNrotransaccion->setText("1"); },
         [&] { clic(Inicio()->cmdBuscar); }},
        {"Cerrar", Usa::Nada, [this] { m->mnuInicio_Click(); }, [&] { clic(Inicio()->cmdCerrar); }},
        {"fila", Usa::Nada, [this] { m->mnuInicio_Click(); }, [this] {
             QTreeView* v = Inicio()->lvwTransacciones;
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 1)).center()); }},
    };
    // On a configuration window loaded while the database answered, with the first row chosen of
    // the list whose row the button takes.
    const struct { const char* boton; Usa usa; const char* lista; } botones[] = {
        {"cmdAceptar", Usa::Escribe}, {"cmdCancelar", Usa::Lee}, {"cmdAplicar", Usa::Nada}, {"cmdAgregarLicencia", Usa::Nada},
        {"cmbpredeterminado", Usa::Nada, "lvwPrestadores"}, {"cmdEliminarLicencia", Usa::Nada, "lvwPrestadores"},
        {"cmdAgregarOS", Usa::Nada}, {"cmdEliminarOS", Usa::Nada, "lvwObraSocial"}, {"cmdGuardarEfector", Usa::Nada},
        {"cmdEditarEfector", Usa::Nada, "lvwEfectores"}, {"cmdActualizar", Usa::Nada}};
    for (const auto& b : botones)
        acciones.append({b.boton, b.usa, [this, b] {
                             frmConfigurar::Estado() = {};
                             (configuracion = new frmConfigurar(m.get()))->Form_Load();
                             configuracion->show();
                             if (auto* l = b.lista ? configuracion->findChild<QTreeWidget*>(b.lista) : nullptr) l->setCurrentItem(l->topLevelItem(0));
                         }, [this, b] {
                             auto* boton = configuracion->findChild<QPushButton*>(b.boton);
                             QTabWidget* hojas = configuracion->tabConfiguracion;
                             for (int i = 0; !boton->isVisible() && i < hojas->count(); ++i) hojas->setCurrentIndex(i);
                             QTest::mouseClick(boton, Qt::LeftButton);
                         }});
    const auto listas = [] { return General::gConfig ? std::pair(General::gConfig->Prestadores()->Count(), General::gConfig->ObrasSociales()->Count()) : std::pair(-1, -1); };
    const auto antes = listas();
    const auto correr = [&](const Accion& a, const std::function<void()>& fallar) {
        a.preparar();
        Eventos();
        dialogs.clear();
        fallar();
        if (a.nombre == "mnuSalir") dialogs.msgAnswers = {Vbc::vbNo};
        a.hacer();
        Eventos();
        return dialogs.messages().join('|').toStdString();
    };
    const QList<Falla> fallas = isPostgreSQL() ? QList<Falla>{Falla::ServidorDetenido, Falla::ConexionCortada}
                                               : QList<Falla>{Falla::TablasFuera, Falla::ArchivoBloqueado};
    for (const Accion& a : acciones) {
        const std::string bien = correr(a, [] {});
        Limpiar();
        for (Falla f : fallas) {
            const std::string caso = a.nombre.toStdString() + ", " + kFallas[int(f)];
            const int atrapadas = static_cast<AplicacionProtegida*>(qApp)->Atrapadas();
            const std::string dichos = correr(a, [&] { Fallar(f); });
            EXPECT_EQ(static_cast<AplicacionProtegida*>(qApp)->Atrapadas(), atrapadas) << caso;
            const bool falla = f == Falla::ArchivoBloqueado ? a.usa == Usa::Escribe : f != Falla::ConexionCortada && a.usa != Usa::Nada;
            if (falla) EXPECT_FALSE(dichos == bien || dichos.empty()) << caso << ": " << dichos;
            else EXPECT_EQ(dichos, bien) << caso;
            EXPECT_TRUE(m->isVisible() && m->isEnabled() && General::MenuPrincipalHabilitado()) << caso;
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << caso;
            for (QWidget* w : QApplication::allWidgets())
                EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor) << caso << " " << w->objectName().toStdString();
            Limpiar();
            EXPECT_EQ(listas(), antes) << caso;
            Fallar(f, true);
            // Nothing of the desk holds a transaction open: another connection gets the write lock.
            if (!isPostgreSQL()) EXPECT_NO_THROW(Connect()->EnTransaccionDeEscritura("Parametros", [] {}, 1)) << caso;
            for (int puerto : rele ? rele->PuertosHaciaElServidor() : QList<int>{})
                EXPECT_EQ(Connect()->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE client_port = ? AND state LIKE 'idle in%'", {puerto}).value(0).toInt(), 0) << caso;
            EXPECT_EQ(correr(a, [] {}), bien) << caso << ": once the database answers";
            Limpiar();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BaseQueNoResponde, DbEngines(), DbEngineName);

// Qt's own buttons in Spanish under the C locale, the locale itself untouched.
TEST(TraduccionQt, MessageBoxesAndPickersSpeakSpanish)
{
    if (!QFile::exists(TraduccionQt::Archivo())) GTEST_SKIP() << "no Qt translation at " << TraduccionQt::Archivo().toStdString();
    const QString local = QLocale().name();
    ASSERT_TRUE(TraduccionQt::Instalar());
    QStringList botones;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        for (QAbstractButton* b : caja->buttons()) botones << b->text();
        caja->reject();
    });
    QtDialogProvider().msgBox("¿Seguro?", Vbc::vbYesNoCancel, "Quorvan");
    botones.sort();
    EXPECT_EQ(botones, (QStringList{"&No", "&Sí", "Cancelar"}));
    QFileDialog picker(nullptr, "Abrir");
    picker.setOption(QFileDialog::DontUseNativeDialog);
    QStringList textos;
    for (QAbstractButton* b : picker.findChild<QDialogButtonBox*>()->buttons()) textos << b->text();
    EXPECT_TRUE(textos.contains("Cancelar")) << textos.join('|').toStdString();
    EXPECT_EQ(QLocale().name(), local);
}

}
