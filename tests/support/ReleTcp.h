#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <netinet/in.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A TCP relay to the test server for a network that fails when told, as a pulled cable: the next
// messages a client sends holding `texto`, one for each of `llevar`, are carried or not as it says,
// each then closing its client's side and leaving the server's open. Destroyed, it closes every
// connection it carries and takes no more: the server stopped, as a desk sees it.
class ReleTcp {
public:
    // A socket listening at `direccion` on `puerto` (0: any) in the calling thread's network; a port
    // just freed by another relay is taken again.
    static int Escucha(in_addr_t direccion = htonl(INADDR_LOOPBACK), uint16_t puerto = 0);
    // Carries what `escucha` accepts to the server's port on the loopback of the thread making it.
    ReleTcp(int servidor, int escucha);
    ~ReleTcp();

    // `alCortar` runs as the first of them is seen, before it is carried.
    void CortarAl(const QByteArray& texto, std::deque<bool> llevar, std::function<void()> alCortar = {});
    // The local ports of its connections to the server, as the server lists its clients.
    QList<int> PuertosHaciaElServidor();

    // The server's port in a connection string, and the string reaching it at `servidor`:`puerto`.
    static int PuertoDe(const QString& cadena);
    static QString Cadena(const QString& cadena, int puerto, const QString& servidor);

    int puerto = 0;
    std::atomic<int> cortes{0};

private:
    void Llevar(int de, int a, bool delCliente);

    const int m_escucha;
    std::thread m_aceptar;
    std::vector<std::thread> m_hilos; // touched by m_aceptar alone until it ends
    std::vector<int> m_fds;           // client's, server's, ...: under m_mutex
    std::mutex m_mutex;
    QByteArray m_texto;
    std::deque<bool> m_llevar;
    std::function<void()> m_alCortar;
};
