#include "platform/ErrorInesperado.h"

#include "platform/VbError.h"

#include <QGuiApplication>
#include <QTextStream>
#include <QThread>

namespace ErrorInesperado {

namespace {

QString Componer(qint32 numero, const QString& descripcion, const QString& origen)
{
    return QString::number(numero) + QStringLiteral(": ") + descripcion + QStringLiteral("\r\nSource: ") + origen;
}

void Informar(const QString& texto, const QString& titulo)
{
    Escribir(texto);
    PunteroNormal();
    Dialogs::MsgBox(texto, Vbc::vbCritical, titulo);
}

}

void Escribir(const QString& texto)
{
    QString linea = texto;
    linea.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    QTextStream(stderr) << QCoreApplication::applicationName() << ": error inesperado: " << linea << Qt::endl;
}

QString Texto(const std::exception& e, const QString& origen)
{
    if (const auto* vb = dynamic_cast<const VbError*>(&e)) return Componer(vb->number, vb->description, vb->source);
    return Componer(0, QString::fromLocal8Bit(e.what()), origen);
}

QString TextoDesconocido(const QString& origen) { return Componer(0, QStringLiteral("Error desconocido"), origen); }

void Mostrar(const std::exception& e, const QString& origen, const QString& titulo)
{
    Informar(Texto(e, origen), titulo);
}

void MostrarDesconocido(const QString& origen, const QString& titulo) { Informar(TextoDesconocido(origen), titulo); }

void PunteroNormal()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}
