#pragma once
#include <QApplication>
#include <QString>

// The application of both programs, with the last guard around the event dispatch: whatever a
// handler let out (every handler is meant to catch at its own boundary) is shown as the
// program's unexpected-error message, written on stderr, and the event loop, the program's or a
// modal window's, goes on. An exception never reaches std::terminate through Qt.
class AplicacionProtegida : public QApplication {
public:
    // `origen`: the source a failure without one of its own is reported with; `titulo`: the
    // title of its message (empty: the program's title).
    AplicacionProtegida(int& argc, char** argv, QString origen, QString titulo = QString());

    bool notify(QObject* receptor, QEvent* evento) override;

    void setPrograma(const QString& origen, const QString& titulo);
    // How many failures reached the guard.
    int Atrapadas() const { return m_atrapadas; }

private:
    void Atrapada(const std::exception* e);

    QString m_origen;
    QString m_titulo;
    bool m_mostrando = false;
    int m_atrapadas = 0;
};
