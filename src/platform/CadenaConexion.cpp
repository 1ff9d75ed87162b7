#include "platform/CadenaConexion.h"

#include <QtGlobal>

#include <algorithm>

namespace CadenaConexion {

namespace {

// `cadena` with the value of its entry `e` replaced.
QString ConValor(QString cadena, const Entrada& e, const QString& valor)
{
    const qsizetype desde = e.inicio + e.texto.size() - e.valor.size();
    return cadena.replace(desde, e.valor.size(), valor);
}

// One entry of a libpq connection text: its key in lower case, where its value stands as written
// (quotes included) and the value as libpq reads it.
struct EntradaLibpq {
    QString clave;
    qsizetype desde = 0, hasta = 0;
    QString valor;
};

QList<EntradaLibpq> PartirLibpq(const QString& opciones)
{
    QList<EntradaLibpq> entradas;
    const qsizetype n = opciones.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && opciones.at(i).isSpace()) ++i;
        const qsizetype inicio = i;
        while (i < n && opciones.at(i) != QLatin1Char('=') && !opciones.at(i).isSpace()) ++i;
        EntradaLibpq e;
        e.clave = opciones.mid(inicio, i - inicio).toLower();
        while (i < n && opciones.at(i).isSpace()) ++i;
        if (i < n && opciones.at(i) == QLatin1Char('=')) ++i;
        while (i < n && opciones.at(i).isSpace()) ++i;
        e.desde = i;
        // The value: quoted up to its closing quote, or up to the next blank; "\" escapes.
        const bool comillas = i < n && opciones.at(i) == QLatin1Char('\'');
        if (comillas) ++i;
        for (; i < n; ++i) {
            const QChar c = opciones.at(i);
            if (c == QLatin1Char('\\')) {
                if (++i < n) e.valor += opciones.at(i);
                continue;
            }
            if (comillas ? c == QLatin1Char('\'') : c.isSpace())
                break;
            e.valor += c;
        }
        if (comillas && i < n) ++i;
        e.hasta = i;
        if (!e.clave.isEmpty())
            entradas << e;
    }
    return entradas;
}

// A libpq value quoted: it may then hold blanks.
QString CitadoLibpq(QString valor)
{
    valor.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + valor + QLatin1Char('\'');
}

} // namespace

QList<Entrada> Partir(const QString& cadena)
{
    QList<Entrada> entradas;
    const qsizetype n = cadena.size();
    for (qsizetype inicio = 0; inicio <= n;) {
        qsizetype i = inicio, igual = -1;
        bool enLlaves = false;
        for (; i < n; ++i) {
            const QChar c = cadena.at(i);
            if (enLlaves) {
                if (c == QLatin1Char('}')) {
                    if (i + 1 < n && cadena.at(i + 1) == QLatin1Char('}'))
                        ++i;
                    else
                        enLlaves = false;
                }
            } else if (c == QLatin1Char(';')) {
                break;
            } else if (c == QLatin1Char('=') && igual < 0) {
                igual = i;
                enLlaves = i + 1 < n && cadena.at(i + 1) == QLatin1Char('{');
                i += enLlaves;
            }
        }
        const QString texto = cadena.mid(inicio, i - inicio);
        if (!texto.trimmed().isEmpty()) {
            Entrada e;
            e.texto = texto;
            e.inicio = inicio;
            e.sinClave = igual < 0;
            e.clave = e.sinClave ? QString() : cadena.mid(inicio, igual - inicio).trimmed();
            e.valor = e.sinClave ? texto.trimmed() : cadena.mid(igual + 1, i - igual - 1);
            entradas << e;
        }
        inicio = i + 1;
    }
    return entradas;
}

QString SinLlaves(const QString& valor)
{
    const QString v = valor.trimmed();
    if (valor.startsWith(QLatin1Char('{')) && v.size() >= 2 && v.endsWith(QLatin1Char('}')))
        return v.mid(1, v.size() - 2).replace(QLatin1String("}}"), QLatin1String("}")).trimmed();
    return v;
}

bool EsClave(const Entrada& e, std::initializer_list<const char*> nombres)
{
    if (e.sinClave)
        return false;
    for (const char* n : nombres)
        if (e.clave.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<QString> Valor(const QString& cadena, std::initializer_list<const char*> claves)
{
    std::optional<QString> valor;
    for (const Entrada& e : Partir(cadena))
        if (EsClave(e, claves))
            valor = SinLlaves(e.valor);
    return valor;
}

QString Anteponer(const QString& cadena, const QStringList& entradas)
{
    if (entradas.isEmpty())
        return cadena;
    const QList<Entrada> propias = Partir(cadena);
    if (propias.isEmpty())
        return entradas.join(QLatin1Char(';'));
    const Entrada& primera = propias.first();
    if (primera.sinClave) {
        const qsizetype tras = primera.inicio + primera.texto.size();
        return cadena.left(tras) + QLatin1Char(';') + entradas.join(QLatin1Char(';')) + cadena.mid(tras);
    }
    return entradas.join(QLatin1Char(';')) + QLatin1Char(';') + cadena;
}

QString Poner(const QString& cadena, const char* clave, const QString& valor)
{
    const QList<Entrada> entradas = Partir(cadena);
    QString resultado = cadena;
    bool puesta = false;
    // From the last, so that the places of the earlier ones hold.
    for (qsizetype i = entradas.size() - 1; i >= 0; --i)
        if (EsClave(entradas.at(i), {clave})) {
            resultado = ConValor(resultado, entradas.at(i), valor);
            puesta = true;
        }
    return puesta ? resultado : Anteponer(resultado, {QLatin1String(clave) + QLatin1Char('=') + valor});
}

QStringList ClavesLibpq(const QString& opciones)
{
    QStringList claves;
    for (const EntradaLibpq& e : PartirLibpq(opciones))
        claves << e.clave;
    return claves;
}

QStringList AjustesDeOpciones(const QString& opciones)
{
    // As the server reads them: words split at blanks, "\" taking the next character as it is.
    QStringList palabras;
    QString palabra;
    for (qsizetype i = 0; i < opciones.size(); ++i) {
        const QChar c = opciones.at(i);
        if (c.isSpace()) {
            if (!palabra.isEmpty()) palabras << palabra;
            palabra.clear();
        } else {
            palabra += c == QLatin1Char('\\') && i + 1 < opciones.size() ? opciones.at(++i) : c;
        }
    }
    if (!palabra.isEmpty()) palabras << palabra;
    QStringList nombres;
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        const QString& p = palabras.at(i);
        const QString ajuste = p == QLatin1String("-c") ? palabras.value(++i)
            : p.startsWith(QLatin1String("--")) || p.startsWith(QLatin1String("-c")) ? p.mid(2)
                                                                                   : QString();
        if (!ajuste.isEmpty())
            nombres << ajuste.section(QLatin1Char('='), 0, 0).toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    }
    return nombres;
}

QString Completar(const QString& cadena, const Agregados& agregados, const Lector& lector, Sesion* sesion)
{
    if (sesion)
        *sesion = {false, AjustesDeOpciones(qEnvironmentVariable("PGOPTIONS"))};
    QString resultado = cadena;
    QList<Entrada> entradas = Partir(resultado);
    if (!entradas.isEmpty() && entradas.first().sinClave) {
        // Without the blanks around it: the driver manager looks the name up as it stands.
        const Entrada& e = entradas.first();
        resultado.replace(e.inicio, e.texto.size(), QLatin1String("DSN=") + e.valor);
        entradas = Partir(resultado);
    }
    // The driver manager loads the driver of whichever of DSN and DRIVER comes first, by the
    // last value of that key; the driver reads the data source's entry either way.
    const QString dsn = Valor(resultado, {"DSN"}).value_or(QString());
    const QHash<QString, QString> definicion = dsn.isEmpty() ? QHash<QString, QString>() : lector(dsn, false);
    const auto primera = std::find_if(entradas.cbegin(), entradas.cend(),
                                      [](const Entrada& e) { return EsClave(e, {"DSN", "DRIVER"}); });
    const QString controlador = primera == entradas.cend() ? QString()
        : EsClave(*primera, {"DRIVER"})                   ? Valor(resultado, {"DRIVER"}).value_or(QString())
                                                          : definicion.value(QStringLiteral("driver"));
    const QString biblioteca = controlador.isEmpty() ? QString() : lector(controlador, true).value(QStringLiteral("driver"));
    const QString nombres = (controlador + QLatin1Char(' ') + biblioteca).toLower();
    if (!nombres.contains(QLatin1String("psqlodbc")) && !nombres.contains(QLatin1String("postgres")))
        return resultado;

    // psqlODBC takes the abbreviated keys as well.
    auto nombrada = [&](std::initializer_list<const char*> claves) {
        for (const Entrada& e : entradas)
            if (EsClave(e, claves))
                return true;
        for (const char* c : claves)
            if (definicion.contains(QString::fromLatin1(c).toLower()))
                return true;
        return false;
    };
    const Entrada* enCadena = nullptr;
    for (const Entrada& e : entradas)
        if (EsClave(e, {"pqopt", "D5"}))
            enCadena = &e;
    const QString pqopt = enCadena ? SinLlaves(enCadena->valor)
                                   : definicion.value(QStringLiteral("pqopt"), definicion.value(QStringLiteral("d5")));
    const QStringList libpq = ClavesLibpq(pqopt);

    QStringList agregadas;
    if (!nombrada({"KeepaliveTime", "D1"}) && !libpq.contains(QLatin1String("keepalives_idle")))
        agregadas << QStringLiteral("KeepaliveTime=%1").arg(agregados.keepaliveInactivaS);
    if (!nombrada({"KeepaliveInterval", "D2"}) && !libpq.contains(QLatin1String("keepalives_interval")))
        agregadas << QStringLiteral("KeepaliveInterval=%1").arg(agregados.keepaliveIntervaloS);
    QStringList opciones;
    if (!libpq.contains(QLatin1String("tcp_user_timeout")))
        opciones << QStringLiteral("tcp_user_timeout=%1").arg(agregados.sinAcuseMs);
    if (!libpq.contains(QLatin1String("connect_timeout")))
        opciones << QStringLiteral("connect_timeout=%1").arg(agregados.conexionS);
    // The server's keepalives and bound on what it sends the desk hold from the session's first
    // byte as libpq's options, which the server applies as the session starts: a session cut
    // before its first statement is ended as soon as any other. Ahead of the options libpq would
    // take otherwise (the pqopt's last, or else PGOPTIONS): the server applies a later "-c" of a
    // name over ours, so an installer's own value stands. A PGOPTIONS holding "}" cannot go
    // inside the braces: libpq reads it itself, and the session sets ours by its first statement.
    const QString ajustes = QStringLiteral("-c tcp_keepalives_idle=%1 -c tcp_keepalives_interval=%2 "
                                           "-c tcp_keepalives_count=%3 -c tcp_user_timeout=%4")
                                .arg(agregados.keepaliveInactivaS)
                                .arg(agregados.keepaliveIntervaloS)
                                .arg(agregados.keepaliveIntentos)
                                .arg(agregados.sinAcuseMs);
    const auto tras = [&](const QString& dadas) { return CitadoLibpq((ajustes + QLatin1Char(' ') + dadas).trimmed()); };
    const QList<EntradaLibpq> enPqopt = PartirLibpq(pqopt);
    const auto dadas = std::find_if(enPqopt.crbegin(), enPqopt.crend(),
                                    [](const EntradaLibpq& e) { return e.clave == QLatin1String("options"); });
    const QString delInstalador = dadas != enPqopt.crend() ? dadas->valor : qEnvironmentVariable("PGOPTIONS");
    if (sesion)
        sesion->delInstalador = AjustesDeOpciones(delInstalador);
    QString propio = pqopt;
    const bool cabe = !pqopt.contains(QLatin1Char('}'));
    if (agregados.ajustesAlInicio && cabe && !delInstalador.contains(QLatin1Char('}'))) {
        if (dadas != enPqopt.crend())
            propio.replace(dadas->desde, dadas->hasta - dadas->desde, tras(dadas->valor));
        else
            opciones << QStringLiteral("options=") + tras(delInstalador);
        if (sesion)
            sesion->ajustesAlInicio = true;
    }
    if (cabe && (!opciones.isEmpty() || propio != pqopt)) {
        if (!propio.isEmpty())
            opciones << propio;
        const QString valor = QLatin1Char('{') + opciones.join(QLatin1Char(' ')) + QLatin1Char('}');
        if (enCadena)
            resultado = ConValor(resultado, *enCadena, valor);
        else
            agregadas << QStringLiteral("pqopt=") + valor;
    }
    return Anteponer(resultado, agregadas);
}

QString ParaQt(const QString& cadena, QString* rechazo)
{
    if (cadena.contains(QLatin1String(".dsn"), Qt::CaseInsensitive)) {
        if (rechazo)
            *rechazo = QStringLiteral("la cadena de conexión contiene \".dsn\", que el controlador ODBC toma por un "
                                      "origen de datos en archivo (FILEDSN), forma que no se admite; use un origen "
                                      "de datos definido en odbc.ini o una cadena con DRIVER=");
        return QString();
    }
    if (cadena.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive)
        || cadena.contains(QLatin1String("SERVER="), Qt::CaseInsensitive))
        return cadena;
    // Qt puts "DSN=" before it: the name goes first, its entry out, the rest as written.
    for (const Entrada& e : Partir(cadena)) {
        if (!EsClave(e, {"DSN"}))
            continue;
        QString resto = cadena;
        const qsizetype fin = e.inicio + e.texto.size();
        if (fin < resto.size())
            resto.remove(e.inicio, fin + 1 - e.inicio);
        else
            resto.truncate(qMax<qsizetype>(e.inicio - 1, 0));
        return resto.trimmed().isEmpty() ? e.valor : e.valor + QLatin1Char(';') + resto;
    }
    return cadena;
}

} // namespace CadenaConexion
