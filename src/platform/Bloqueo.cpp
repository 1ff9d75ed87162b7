#include "platform/Bloqueo.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lines the earlier version's locks (Qt's QLockFile) wrote in their files, naming this
// process: its number, its program's file name, the machine, the machine's identity and boot.
// That version takes a lock over only once it finds the process named there gone (or another
// program under that number, or another boot); a file it cannot read so it never takes over.
QByteArray Contenido()
{
    char programa[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", programa, sizeof programa);
    QByteArray nombre = n > 0 ? QByteArray(programa, n) : QByteArray();
    // The program file replaced by an update while it runs.
    if (nombre.endsWith(" (deleted)")) nombre.chop(10);
    nombre = nombre.mid(nombre.lastIndexOf('/') + 1);
    return QByteArray::number(::getpid()) + '\n' + nombre + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
           QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// Written from the first byte in one write, the rest of an earlier holder's longer text cut
// only then, and made durable: at no moment does the file hold less than a whole naming.
bool Escribir(int fd, const QByteArray& contenido)
{
    return ::pwrite(fd, contenido.constData(), size_t(contenido.size()), 0) == contenido.size() &&
           ::ftruncate(fd, contenido.size()) == 0 && ::fdatasync(fd) == 0;
}

// The lock file, opened without following a link. A missing one is made whole before it gets
// its name (`escrito`), so an empty lock is never seen there, not even after a crash. Where the
// file system has no unnamed files it is made by name and written at once.
SinEnlaces::Descriptor Abrir(int carpeta, const QString& nombre, const QByteArray& contenido, bool* escrito, int* e)
{
    *escrito = false;
    for (;;) {
        SinEnlaces::Descriptor archivo = SinEnlaces::AbrirArchivoEn(carpeta, nombre, O_RDWR, 0600, e);
        if (archivo || *e != ENOENT) return archivo;
        SinEnlaces::Descriptor nuevo(::openat(carpeta, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        if (!nuevo || !Escribir(nuevo.fd(), contenido))
            return SinEnlaces::AbrirArchivoEn(carpeta, nombre, O_RDWR | O_CREAT, 0600, e);
        const QByteArray desde = "/proc/self/fd/" + QByteArray::number(nuevo.fd());
        const QByteArray hasta = QFile::encodeName(nombre);
        if (::linkat(AT_FDCWD, desde.constData(), carpeta, hasta.constData(), AT_SYMLINK_FOLLOW) == 0) {
            *escrito = true;
            return nuevo;
        }
        if (errno != EEXIST) return SinEnlaces::AbrirArchivoEn(carpeta, nombre, O_RDWR | O_CREAT, 0600, e);
        // Made by another meanwhile: that one is opened.
    }
}

// Whether the name no longer leads to the open file: the earlier version takes over a lock its
// holder left by removing the file and making a new one, which a process that waited on the old
// one would otherwise believe it held.
bool Reemplazado(int carpeta, const QString& nombre, int fd)
{
    struct stat abierto{}, nombrado{};
    if (::fstatat(carpeta, QFile::encodeName(nombre).constData(), &nombrado, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return ::fstat(fd, &abierto) == 0 && (abierto.st_dev != nombrado.st_dev || abierto.st_ino != nombrado.st_ino);
}

}

bool Bloqueo::Rechazar(const QString& motivo)
{
    m_error = QStringLiteral("No se puede usar %1: %2.").arg(m_ruta, motivo);
    return false;
}

bool Bloqueo::Tomar(int esperaMs)
{
    if (Tomado()) return true;
    m_error.clear();
    m_ocupado = false;
    const QFileInfo info(m_ruta);
    int e = 0;
    const SinEnlaces::Descriptor carpeta = SinEnlaces::AbrirCarpeta(info.path() + QStringLiteral("/."), &e);
    if (!carpeta) return Rechazar(SinEnlaces::DescribirError(e));
    const QByteArray contenido = Contenido();
    const QDeadlineTimer plazo(std::max(esperaMs, 0));
    for (;;) {
        bool escrito = false;
        SinEnlaces::Descriptor archivo = Abrir(carpeta.fd(), info.fileName(), contenido, &escrito, &e);
        if (!archivo) return Rechazar(SinEnlaces::DescribirError(e));
        if (SinEnlaces::RevisarArchivo(archivo.fd(), &e) & SinEnlaces::DeOtroUsuario)
            return Rechazar(SinEnlaces::DescribirMotivos(SinEnlaces::DeOtroUsuario).constFirst());
        struct stat estado{};
        const bool leido = ::fstat(archivo.fd(), &estado) == 0;
        // A second name makes it another file too (a hard link to the settings, say), whose text
        // the lock's lines and mode would replace.
        if (leido && estado.st_nlink > 1) return Rechazar(QStringLiteral("tiene más de un nombre (un enlace duro)"));
        // Made less the umask, or left so by an earlier version.
        if (leido && (estado.st_mode & 07777) != 0600) (void)::fchmod(archivo.fd(), 0600);

        while (::flock(archivo.fd(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return Rechazar(SinEnlaces::DescribirError(errno));
            if (plazo.hasExpired()) {
                m_ocupado = true;
                return false;
            }
            QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(plazo.remainingTime(), 1, 20)));
        }
        if (Reemplazado(carpeta.fd(), info.fileName(), archivo.fd())) continue;
        // A full disk does not keep the program from starting: the lock holds all the same.
        if (!escrito) (void)Escribir(archivo.fd(), contenido);
        m_archivo = std::move(archivo);
        return true;
    }
}
