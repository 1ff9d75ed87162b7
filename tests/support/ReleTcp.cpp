#include "support/ReleTcp.h"

#include <QRegularExpression>

#include <sys/socket.h>
#include <unistd.h>

static const QRegularExpression kPuerto(QStringLiteral("Port=(\\d+)"), QRegularExpression::CaseInsensitiveOption);

int ReleTcp::Escucha(in_addr_t direccion, uint16_t puerto)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int si = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    const sockaddr_in a{AF_INET, htons(puerto), {direccion}, {}};
    ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    ::listen(fd, 16);
    return fd;
}

ReleTcp::ReleTcp(int servidor, int escucha) : m_escucha(escucha)
{
    sockaddr_in a{};
    socklen_t largo = sizeof a;
    ::getsockname(m_escucha, reinterpret_cast<sockaddr*>(&a), &largo);
    puerto = ntohs(a.sin_port);
    m_aceptar = std::thread([this, s = sockaddr_in{AF_INET, htons(uint16_t(servidor)), {htonl(INADDR_LOOPBACK)}, {}}] {
        for (int c; (c = ::accept4(m_escucha, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            const int d = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ::connect(d, reinterpret_cast<const sockaddr*>(&s), sizeof s);
            std::lock_guard<std::mutex> l(m_mutex);
            m_fds.insert(m_fds.end(), {c, d});
            m_hilos.emplace_back([this, c, d] { Llevar(c, d, true); });
            m_hilos.emplace_back([this, c, d] { Llevar(d, c, false); });
        }
    });
}

ReleTcp::~ReleTcp() // a shut socket wakes the thread reading it, the listening one too
{
    ::shutdown(m_escucha, SHUT_RDWR);
    m_aceptar.join();
    for (int fd : m_fds) ::shutdown(fd, SHUT_RDWR);
    for (std::thread& h : m_hilos) h.join();
    for (int fd : m_fds) ::close(fd);
    ::close(m_escucha);
}

void ReleTcp::CortarAl(const QByteArray& texto, std::deque<bool> llevar, std::function<void()> alCortar)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_texto = texto;
    m_llevar = std::move(llevar);
    m_alCortar = std::move(alCortar);
    cortes = 0;
}

QList<int> ReleTcp::PuertosHaciaElServidor()
{
    std::lock_guard<std::mutex> l(m_mutex);
    QList<int> puertos;
    for (size_t i = 1; i < m_fds.size(); i += 2) {
        sockaddr_in a{};
        socklen_t largo = sizeof a;
        if (::getsockname(m_fds[i], reinterpret_cast<sockaddr*>(&a), &largo) == 0) puertos << ntohs(a.sin_port);
    }
    return puertos;
}

int ReleTcp::PuertoDe(const QString& cadena) { return kPuerto.match(cadena).captured(1).toInt(); }

QString ReleTcp::Cadena(const QString& cadena, int puerto, const QString& servidor)
{
    return QString(cadena)
        .replace(kPuerto, QStringLiteral("Port=%1").arg(puerto))
        .replace(QRegularExpression(QStringLiteral("Server=[^;]*"), QRegularExpression::CaseInsensitiveOption), "Server=" + servidor);
}

// Carries one direction until it ends, which closes the other side, or is cut at a client's
// message (carried or not as told), which closes the client's side alone.
void ReleTcp::Llevar(int de, int a, bool delCliente)
{
    char buf[65536];
    bool corta = false;
    for (ssize_t n; !corta && (n = ::read(de, buf, sizeof buf)) > 0;) {
        bool llevar = true;
        if (delCliente) {
            std::lock_guard<std::mutex> l(m_mutex);
            if ((corta = !m_llevar.empty() && QByteArray::fromRawData(buf, n).contains(m_texto))) {
                llevar = m_llevar.front();
                m_llevar.pop_front();
                if (cortes++ == 0 && m_alCortar) m_alCortar();
            }
        }
        if (llevar) ::send(a, buf, static_cast<size_t>(n), MSG_NOSIGNAL);
    }
    ::shutdown(corta ? de : a, SHUT_RDWR);
}
