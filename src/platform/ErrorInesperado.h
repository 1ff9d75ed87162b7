#pragma once
#include "platform/Dialogs.h"

#include <QString>
#include <exception>
#include <utility>

// The program's message for a failure nobody foresaw: "<number>: <description>" CR LF
// "Source: <source>" with the critical icon, as a trapping routine shows the error it caught.
// Every handler reachable from the event loop ends in it when what it called raised, and so
// does the last guard around the event dispatch (AplicacionProtegida).
namespace ErrorInesperado {

// `origen` is the source of a failure that carries none of its own (anything but a VbError).
QString Texto(const std::exception& e, const QString& origen = Dialogs::kAppTitle);
// The same for something thrown that is no std::exception.
QString TextoDesconocido(const QString& origen = Dialogs::kAppTitle);

// One line on stderr for the technician.
void Escribir(const QString& texto);
// Writes the text on stderr for the technician, takes the wait pointer back (an hourglass would
// outlive the work that put it up) and shows the message.
void Mostrar(const std::exception& e, const QString& origen = Dialogs::kAppTitle, const QString& titulo = QString());
void MostrarDesconocido(const QString& origen = Dialogs::kAppTitle, const QString& titulo = QString());
// The hourglass off: every pointer the program set over the application.
void PunteroNormal();

// Runs a handler's body; what it raises is shown as above and ends the handler. True when the
// body ran to its end.
template <class F>
bool Proteger(F&& cuerpo, const QString& origen = Dialogs::kAppTitle)
{
    try {
        std::forward<F>(cuerpo)();
        return true;
    } catch (const std::exception& e) {
        Mostrar(e, origen);
    } catch (...) {
        MostrarDesconocido(origen);
    }
    return false;
}

}
