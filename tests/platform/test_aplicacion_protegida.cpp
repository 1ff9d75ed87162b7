#include "platform/AplicacionProtegida.h"
#include "platform/DbError.h"
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

// A failure thrown from a slot reached through a real event becomes the program's message, and
// the loop that delivered the event, a modal window's too, serves the next one ("Otro").
TEST(AplicacionProtegida, AFailureThroughARealEventBecomesTheMessageAndTheLoopGoesOn)
{
    auto* app = dynamic_cast<AplicacionProtegida*>(qApp);
    ASSERT_TRUE(app) << "the tests run the programs' own application";
    ScriptedDialogs dialogs;
    std::function<void()> falla;
    int servidos = 0;
    QMainWindow v;
    auto* boton = new QPushButton("Falla", &v);
    auto* otro = new QPushButton("Otro", &v);
    otro->move(0, 40);
    QObject::connect(v.menuBar()->addAction("&Inicio"), &QAction::triggered, [&] { falla(); });
    QObject::connect(boton, &QPushButton::clicked, [&] { falla(); });
    QObject::connect(otro, &QPushButton::clicked, [&] { ++servidos; });
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // A modal window whose button fails, then closes it: its loop must reach the second click.
    const auto modal = [&] {
        QDialog d(&v);
        auto* enDialogo = new QPushButton(&d);
        bool fallo = false;
        QObject::connect(enDialogo, &QPushButton::clicked, [&] { (fallo = !fallo) ? falla() : d.accept(); });
        QTimer::singleShot(0, &d, [&] {
            for (int i = 0; i < 2; ++i) QTest::mouseClick(enDialogo, Qt::LeftButton);
        });
        EXPECT_EQ(d.exec(), QDialog::Accepted);
    };
    const struct {
        const char* evento;
        std::function<void()> falla, disparar;
        QString mensaje, programa = "Quorvan", titulo = "Quorvan";
    } casos[] = {
        {"a button click", [] { throw VbError(5, "Quorvan.frmPrueba", "Argumento no válido"); },
         [&] { QTest::mouseClick(boton, Qt::LeftButton); }, "5: Argumento no válido\r\nSource: Quorvan.frmPrueba"},
        {"the update wizard's menu entry by its access key", [] { throw std::runtime_error("sin carpeta"); },
         [&] { QTest::keyClick(&v, Qt::Key_I, Qt::AltModifier); }, "0: sin carpeta\r\nSource: UpgradeWizardQuorvan",
         "UpgradeWizardQuorvan", "Ayudante para Actualización"},
        {"a timer", [] { throw DbError(40002, "Quorvan.clsConfig", "no such table: Transaccion", "HY000"); },
         [&] { QTimer::singleShot(0, &v, [&] { falla(); }), QTest::qWait(20); },
         "40002: no such table: Transaccion\r\nSource: Quorvan.clsConfig"},
        {"inside a modal window's loop", [] { throw 42; }, modal, "0: Error desconocido\r\nSource: Quorvan"},
    };
    for (const auto& c : casos) {
        app->setPrograma(c.programa, c.titulo);
        falla = c.falla;
        dialogs.clear();
        servidos = 0;
        const int antes = app->Atrapadas();
        c.disparar();
        QTest::mouseClick(otro, Qt::LeftButton);
        EXPECT_EQ(servidos, 1) << c.evento << ": the next event is served";
        EXPECT_EQ(app->Atrapadas(), antes + 1) << c.evento;
        ASSERT_EQ(dialogs.shown.size(), 1) << c.evento;
        const auto& m = dialogs.shown[0];
        EXPECT_EQ((m.title + ": " + m.text).toStdString(), (c.titulo + ": " + c.mensaje).toStdString()) << c.evento;
        EXPECT_EQ(m.style, Vbc::vbCritical) << c.evento;
    }
    app->setPrograma("Quorvan", QString());
}
