#include "platform/Paths.h"

#include "platform/ArchivosPropios.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Paths {

QString Normalize(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString WithTrailingSlash(const QString& folder)
{
    QString p = Normalize(folder);
    if (p.isEmpty()) return p;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    if (p != QLatin1String("/")) p += QLatin1Char('/');
    return p;
}

QString Join(const QString& a, const QString& b)
{
    const QString left = Normalize(a);
    QString right = Normalize(b);
    if (left.isEmpty()) return right;
    while (right.startsWith(QLatin1Char('/'))) right.remove(0, 1);
    return WithTrailingSlash(left) + right;
}

QString FindCaseInsensitive(const QString& folder, const QString& name)
{
    const QDir dir(Normalize(folder));
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return QString();
}

QString LastComponent(const QString& path)
{
    QString p = Normalize(path);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    const int i = p.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? p : p.mid(i + 1);
}

QString Absoluta(const QString& path)
{
    if (path.trimmed().isEmpty()) return path;
    QString p = Normalize(path);
    if (p == QLatin1String("~")) p = QDir::homePath();
    else if (p.startsWith(QLatin1String("~/"))) p = QDir::homePath() + p.mid(1);
    // The client and the update wizard run from other folders: they must see the same folder.
    return QDir::cleanPath(QDir::current().absoluteFilePath(p));
}

// The program's folders are the user's alone from the moment they are made.
static QString ensure(const QString& p)
{
    ArchivosPropios::CrearCarpeta(p);
    return p;
}

QString ConfigDir()
{
    const QString home = qEnvironmentVariable("QUORVAN_HOME");
    if (!home.isEmpty()) return ensure(home);
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return ensure(base + QStringLiteral("/Quorvan"));
}

QString DataDir()
{
    const QString home = qEnvironmentVariable("QUORVAN_HOME");
    if (!home.isEmpty()) return ensure(home);
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return ensure(base + QStringLiteral("/Quorvan"));
}

namespace {
// The name's bytes, those that are no UTF-8 as "\xNN".
QString Mostrado(const QByteArray& nombre)
{
    QString r;
    for (qsizetype i = 0; i < nombre.size();) {
        // The shortest piece that reads back as itself is one character.
        qsizetype n = 1;
        while (n <= 4 && i + n <= nombre.size() && QFile::encodeName(QFile::decodeName(nombre.mid(i, n))) != nombre.mid(i, n))
            ++n;
        if (n <= 4 && i + n <= nombre.size()) {
            r += QFile::decodeName(nombre.mid(i, n));
            i += n;
        } else {
            r += QStringLiteral("\\x%1").arg(uchar(nombre[i++]), 2, 16, QLatin1Char('0'));
        }
    }
    return r;
}
}

QString RechazoNombres()
{
    QList<QByteArray> variables{"QUORVAN_HOME"};
    if (qgetenv("QUORVAN_HOME").isEmpty()) {
        variables = {"XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        for (QByteArray& v : variables)
            if (qgetenv(v.constData()).isEmpty()) v = "HOME";
    }
    for (const QByteArray& v : variables) {
        const QByteArray nombre = qgetenv(v.constData());
        if (QFile::encodeName(QFile::decodeName(nombre)) != nombre)
            return QStringLiteral("No se puede usar la carpeta %1: su nombre no está en UTF-8. Cambie el nombre de la "
                                  "carpeta (o la variable %2) por uno en UTF-8.")
                .arg(Mostrado(nombre), QString::fromLatin1(v));
    }
    return QString();
}

QString ProgramDir() { return QFileInfo(Platform::ProgramPath()).path(); }
}
