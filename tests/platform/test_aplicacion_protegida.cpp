#include "platform/AplicacionProtegida.h"
#include "platform/DbError.h"
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A widget whose keys fail.
class TeclaQueFalla : public QLineEdit {
public:
    std::function<void()> falla;

protected:
    void keyPressEvent(QKeyEvent*) override { falla(); }
};

// A window with every road a real event takes to a handler: a menu entry with its access key,
// buttons, a lambda on a box's text, a widget's own key handler, a timer, and a modal window run
// from a button; "Otro" is the second event the loop must still serve.
class Ventana : public QMainWindow {
public:
    Ventana()
    {
        auto* centro = new QWidget(this);
        auto* capa = new QVBoxLayout(centro);
        setCentralWidget(centro);
        connect(menuBar()->addAction(QStringLiteral("&Inicio")), &QAction::triggered, this, [this] { falla(); });
        for (QPushButton** b : {&boton, &otro, &modal}) capa->addWidget(*b = new QPushButton(centro));
        otro->setText(QStringLiteral("Otro"));
        connect(boton, &QPushButton::clicked, this, [this] { falla(); });
        connect(otro, &QPushButton::clicked, this, [this] { ++servidos; });
        capa->addWidget(caja = new QLineEdit(centro));
        connect(caja, &QLineEdit::textChanged, this, [this] { falla(); });
        capa->addWidget(tecla = new TeclaQueFalla);
        tecla->falla = [this] { falla(); };
        // The modal window's button fails; its loop must go on until "Cerrar" ends it.
        connect(modal, &QPushButton::clicked, this, [this] {
            QDialog d(this);
            auto* falla = new QPushButton(QStringLiteral("Falla"), &d);
            auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), &d);
            (new QVBoxLayout(&d))->addWidget(falla);
            d.layout()->addWidget(cerrar);
            connect(falla, &QPushButton::clicked, &d, [this] { this->falla(); });
            connect(cerrar, &QPushButton::clicked, &d, &QDialog::accept);
            QTimer::singleShot(0, &d, [&d, falla, cerrar] {
                QTest::mouseClick(falla, Qt::LeftButton);
                QTest::mouseClick(cerrar, Qt::LeftButton);
            });
            modalTerminado = d.exec() == QDialog::Accepted;
        });
    }
    std::function<void()> falla;
    QPushButton* boton;
    QPushButton* otro;
    QPushButton* modal;
    QLineEdit* caja;
    TeclaQueFalla* tecla;
    int servidos = 0;
    bool modalTerminado = false;
};

}

TEST(AplicacionProtegida, AFailureThroughARealEventBecomesTheMessageAndTheLoopGoesOn)
{
    auto* app = dynamic_cast<AplicacionProtegida*>(qApp);
    ASSERT_TRUE(app) << "the tests run the programs' own application";
    ScriptedDialogs dialogs;
    Ventana v;
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));

    const QString titulo = QStringLiteral("Ayudante para Actualización");
    const struct {
        const char* evento;
        std::function<void()> falla;
        std::function<void()> disparar;
        QString mensaje;
        QString programa = QStringLiteral("Quorvan"), titulo = {};
    } casos[] = {
        {"a button click", [] { throw VbError(5, "Quorvan.frmPrueba", "Argumento no válido"); },
         [&] { QTest::mouseClick(v.boton, Qt::LeftButton); }, "5: Argumento no válido\r\nSource: Quorvan.frmPrueba"},
        {"a menu entry by its access key", [] { throw std::runtime_error("sin lugar"); },
         [&] { QTest::keyClick(&v, Qt::Key_I, Qt::AltModifier); }, "0: sin lugar\r\nSource: Quorvan"},
        {"a timer", [] { throw DbError(40002, "Quorvan.clsConfig", "no such table: Transaccion", "HY000"); },
         [&] {
             QTimer::singleShot(0, &v, [&] { v.falla(); });
             QTest::qWait(20);
         },
         "40002: no such table: Transaccion\r\nSource: Quorvan.clsConfig"},
        {"a lambda on a box's text", [] { throw std::logic_error("texto"); },
         [&] { QTest::keyClick(v.caja, Qt::Key_A); }, "0: texto\r\nSource: Quorvan"},
        {"a widget's own key", [] { throw 42; }, [&] { QTest::keyClick(v.tecla, Qt::Key_B); },
         "0: Error desconocido\r\nSource: Quorvan"},
        {"inside a modal window's loop", [] { throw VbError(91, "Quorvan.frmTicket", "Sin objeto"); },
         [&] {
             QTest::mouseClick(v.modal, Qt::LeftButton);
             EXPECT_TRUE(v.modalTerminado) << "the modal loop went on to its own end";
         },
         "91: Sin objeto\r\nSource: Quorvan.frmTicket"},
        {"inside a hidden wait's local loop", [] { throw std::runtime_error("estado ilegible"); },
         [&] {
             QEventLoop espera;
             QTimer::singleShot(0, &espera, [&] { v.falla(); });
             QTimer::singleShot(20, &espera, &QEventLoop::quit);
             espera.exec();
         },
         "0: estado ilegible\r\nSource: Quorvan"},
        {"the update wizard's button", [] { throw std::runtime_error("sin carpeta"); },
         [&] { QTest::mouseClick(v.boton, Qt::LeftButton); }, "0: sin carpeta\r\nSource: UpgradeWizardQuorvan",
         "UpgradeWizardQuorvan", titulo},
    };
    for (const auto& c : casos) {
        app->setPrograma(c.programa, c.titulo);
        v.falla = c.falla;
        dialogs.clear();
        v.servidos = 0;
        const int antes = app->Atrapadas();
        c.disparar();
        QTest::mouseClick(v.otro, Qt::LeftButton);
        EXPECT_EQ(v.servidos, 1) << c.evento << ": the next event is served";
        EXPECT_EQ(app->Atrapadas(), antes + 1) << c.evento;
        ASSERT_EQ(dialogs.shown.size(), 1) << c.evento;
        EXPECT_EQ(dialogs.shown[0].text, c.mensaje) << c.evento;
        EXPECT_EQ(dialogs.shown[0].style, Vbc::vbCritical) << c.evento;
        EXPECT_EQ(dialogs.shown[0].title, c.titulo.isEmpty() ? QStringLiteral("Quorvan") : c.titulo) << c.evento;
    }
    app->setPrograma(QStringLiteral("Quorvan"), QString());
}
