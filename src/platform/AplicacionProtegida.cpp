#include "platform/AplicacionProtegida.h"

#include "platform/Dialogs.h"
#include "platform/ErrorInesperado.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

AplicacionProtegida::AplicacionProtegida(int& argc, char** argv, QString origen, QString titulo)
    : QApplication(argc, argv), m_origen(std::move(origen)), m_titulo(std::move(titulo))
{
    // Qt takes every text as UTF-8 whatever the locale, but the ODBC drivers convert by the
    // locale's character set: under C or POSIX (a desk started by a service, or with LANG unset)
    // the SQLite driver stored "ú" as one Latin-1 byte and read it back as nothing. The character
    // set follows Qt's; the rest of the locale (messages, numbers) is left as the user set it.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 && !std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "C.utf8");
}

void AplicacionProtegida::setPrograma(const QString& origen, const QString& titulo)
{
    m_origen = origen;
    m_titulo = titulo;
}

bool AplicacionProtegida::notify(QObject* receptor, QEvent* evento)
{
    // Caught here, before it unwinds through the dispatcher: the loop that delivered the event,
    // a modal window's included, keeps running.
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        Atrapada(&e);
    } catch (...) {
        Atrapada(nullptr);
    }
    // The event was taken by the handler that failed: nobody else is to act on it.
    evento->accept();
    return true;
}

void AplicacionProtegida::Atrapada(const std::exception* e)
{
    ++m_atrapadas;
    const QString origen = m_origen.isEmpty() ? Dialogs::kAppTitle : m_origen;
    // A failure while the message of another is up (its own painting, say) is only written:
    // one message at a time, never a cascade of them.
    if (m_mostrando) {
        ErrorInesperado::Escribir(e ? ErrorInesperado::Texto(*e, origen) : ErrorInesperado::TextoDesconocido(origen));
        return;
    }
    m_mostrando = true;
    try {
        if (e) ErrorInesperado::Mostrar(*e, origen, m_titulo);
        else ErrorInesperado::MostrarDesconocido(origen, m_titulo);
    } catch (...) {
        // Not even the message could be shown (no memory left): the program goes on without it.
    }
    m_mostrando = false;
}
