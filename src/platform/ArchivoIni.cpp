#include "platform/ArchivoIni.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool Hexadecimal(char16_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int ValorHexadecimal(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The character a backslash and `c` stand for in a value, or 0.
char Escapado(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\': return c;
    default: return 0;
    }
}

// A line of the file as QSettings reads one: from `pos`, blank and comment lines skipped; a
// line goes on past a line end inside quotes or after a backslash, and stops at a ';' outside
// quotes (the comment after a value). `igual` is its first '=' outside quotes, or -1.
struct Tramo {
    qsizetype inicio = 0;
    qsizetype fin = 0;
    qsizetype igual = -1;
};
bool LeerLinea(QByteArrayView d, qsizetype& pos, Tramo& l)
{
    const qsizetype n = d.size();
    bool comillas = false;
    l.igual = -1;
    l.inicio = pos;
    while (l.inicio < n && Blanco(d[l.inicio])) ++l.inicio;
    qsizetype i = l.inicio;
    while (i < n) {
        const char c = d[i++];
        if (c == '=') {
            if (!comillas && l.igual < 0) l.igual = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == l.inicio + 1) ++l.inicio;
            else if (!comillas) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < n) {
                const char escapado = d[i++];
                if (i < n && ((escapado == '\n' && d[i] == '\r') || (escapado == '\r' && d[i] == '\n'))) ++i;
            }
        } else if (c == '"') {
            comillas = !comillas;
        } else if (c == ';') {
            if (i == l.inicio + 1) {
                while (i < n && d[i] != '\n' && d[i] != '\r') ++i;
                while (i < n && Blanco(d[i])) ++i;
                l.inicio = i;
            } else if (!comillas) {
                --i;
                break;
            }
        }
    }
    pos = l.fin = i;
    return l.fin > l.inicio;
}

// The bytes of the line end at `pos`: 0 when a comment follows or the text ends there.
qsizetype FinDeLinea(const QByteArray& d, qsizetype pos)
{
    if (pos + 1 < d.size() && d[pos] == '\r' && d[pos + 1] == '\n') return 2;
    return pos < d.size() && (d[pos] == '\n' || d[pos] == '\r') ? 1 : 0;
}

// Keys and section names: '/' as '\', letters, digits and "_-." as they are, every other
// character as "%XX" or "%UXXXX".
QByteArray EscaparClave(const QString& clave)
{
    QByteArray r;
    for (const QChar q : clave) {
        const char16_t c = q.unicode();
        if (c == '/') r += '\\';
        else if (c < 0x80 && (q.isLetterOrNumber() || c == '_' || c == '-' || c == '.')) r += char(c);
        else if (c <= 0xFF) r += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        else r += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
    }
    return r;
}

// Appends the key or section name written as `bytes` to `r`.
void DesescaparClave(QByteArrayView bytes, QString& r)
{
    // Nearly every key is plain ASCII: no decoding, no allocation.
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80 || c == '%' || c == '\\'; })) {
        r += QLatin1StringView(bytes);
        return;
    }
    const QString clave = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < clave.size();) {
        const QChar c = clave[i];
        if (c == QLatin1Char('\\')) {
            r += QLatin1Char('/');
            ++i;
            continue;
        }
        const qsizetype digitos = i + 1 < clave.size() && clave[i + 1] == QLatin1Char('U') ? 4 : 2;
        const qsizetype desde = i + 1 + (digitos == 4 ? 1 : 0);
        bool ok = false;
        const ushort codigo =
            c == QLatin1Char('%') && desde + digitos <= clave.size() ? clave.mid(desde, digitos).toUShort(&ok, 16) : 0;
        if (!ok) {
            r += c;
            ++i;
            continue;
        }
        r += QChar(codigo);
        i = desde + digitos;
    }
}

// What a heading puts before the keys below it: "section/", or nothing for "[General]".
QString PrefijoDe(QByteArrayView cabecera)
{
    const qsizetype cierre = cabecera.indexOf(']');
    const QByteArrayView nombre = cabecera.first(cierre < 0 ? cabecera.size() : cierre).sliced(1).trimmed();
    if (nombre.compare("general", Qt::CaseInsensitive) == 0) return QString();
    QString prefijo;
    if (nombre.compare("%general", Qt::CaseInsensitive) == 0) prefijo = QString::fromLatin1(nombre.sliced(1));
    else DesescaparClave(nombre, prefijo);
    return prefijo + QLatin1Char('/'); // "[]" too: its keys are "/key"
}

QByteArray Cabecera(const QString& prefijo)
{
    if (prefijo.isEmpty()) return "[General]";
    QByteArray nombre = EscaparClave(prefijo.chopped(1));
    if (nombre.compare("general", Qt::CaseInsensitive) == 0) nombre.prepend('%'); // "[General]" is no section
    return '[' + nombre + ']';
}

// A value as written, unescaped: escapes as in C, quotes (inside which ',' and blanks are
// kept), the blanks around an unquoted part dropped; an unquoted ',' makes it a list.
struct Partes {
    bool lista = false;
    QStringList textos;
    bool operator==(const Partes& o) const { return lista == o.lista && textos == o.textos; }
};
Partes Desescapar(QByteArrayView v)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    Partes p;
    QString texto;
    bool comillas = false, citado = false, recortar = true;
    qsizetype i = 0, limite = 0; // blanks before `limite` are kept
    const auto blancos = [&] {
        while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
        limite = texto.size();
    };
    const auto recortarBlancos = [&] {
        while (texto.size() > limite && (texto.back() == QLatin1Char(' ') || texto.back() == QLatin1Char('\t')))
            texto.chop(1);
    };
    blancos();
    while (i < v.size()) {
        const char c = v[i];
        if (c == '\\') {
            if (++i >= v.size()) {
                recortar = false;
                break;
            }
            const char e = v[i++];
            if (const char escapado = Escapado(e)) {
                texto += QLatin1Char(escapado);
            } else if ((e == 'x' && i < v.size() && Hexadecimal(uchar(v[i]))) || (e >= '0' && e <= '7')) {
                const bool hexa = e == 'x';
                char16_t codigoNumerico = hexa ? 0 : char16_t(e - '0');
                while (i < v.size() && (hexa ? Hexadecimal(uchar(v[i])) : v[i] >= '0' && v[i] <= '7'))
                    codigoNumerico = char16_t((codigoNumerico << (hexa ? 4 : 3)) + ValorHexadecimal(v[i++]));
                texto += QChar(codigoNumerico);
                if (i >= v.size()) {
                    recortar = false;
                    break;
                }
            } else if (e == 'x') {
                if (i >= v.size()) {
                    recortar = false;
                    break;
                }
            } else if ((e == '\n' || e == '\r') && i < v.size() && (v[i] == '\n' || v[i] == '\r') && v[i] != e) {
                ++i; // an escaped line end of two characters
            }
            limite = texto.size();
        } else if (c == '"') {
            ++i;
            citado = true;
            comillas = !comillas;
            if (!comillas) blancos();
        } else if (c == ',' && !comillas) {
            if (!citado) recortarBlancos();
            p.lista = true;
            p.textos << texto;
            texto.clear();
            citado = false;
            ++i;
            blancos();
        } else {
            qsizetype j = i + 1;
            while (j < v.size() && v[j] != '\\' && v[j] != '"' && v[j] != ',') ++j;
            texto += utf8(v.sliced(i, j - i));
            i = j;
        }
    }
    if (recortar && !citado) recortarBlancos();
    p.textos << texto;
    return p;
}

// "@Rect(1 2 3 4)": the texts between the blanks, each ')' ending one.
QStringList Argumentos(QStringView s)
{
    QStringList r;
    QString parte;
    for (const QChar c : s.sliced(s.indexOf(QLatin1Char('(')) + 1)) {
        if (c == QLatin1Char(')') || c == QLatin1Char(' ')) {
            r << parte;
            if (c == QLatin1Char(' ')) parte.clear();
        } else {
            parte += c;
        }
    }
    return r;
}

// The value of a text by the "@" forms QSettings gives other types.
QVariant ComoVariante(const QString& s)
{
    if (!s.startsWith(QLatin1Char('@'))) return s;
    if (s.endsWith(QLatin1Char(')'))) {
        if (s.startsWith(QLatin1String("@ByteArray("))) return QStringView(s).sliced(11).chopped(1).toLatin1();
        if (s.startsWith(QLatin1String("@String("))) return QStringView(s).sliced(8).chopped(1).toString();
        const bool fecha = s.startsWith(QLatin1String("@DateTime("));
        if (fecha || s.startsWith(QLatin1String("@Variant("))) {
            QByteArray datos = QStringView(s).sliced(fecha ? 10 : 9).toLatin1();
            // Only the types that read as a text, none holding other values: Qt's stream reads
            // a list of lists by recursion with no bound, so fifty thousand of them nested end
            // the program. Any other type reads as no text, as a list does anyway. "@DateTime("
            // holds a variant too (QSettings writes a date and time so), read as any other.
            static constexpr quint8 kConTexto[] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14, 15, 16, 17};
            if (datos.size() < 4 || datos[0] || datos[1] || datos[2] ||
                std::find(std::begin(kConTexto), std::end(kConTexto), quint8(datos[3])) == std::end(kConTexto))
                return QVariant();
            QDataStream flujo(&datos, QIODevice::ReadOnly);
            flujo.setVersion(fecha ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant v;
            flujo >> v;
            return v;
        }
        const QStringList a = Argumentos(s);
        if (s.startsWith(QLatin1String("@Rect(")) && a.size() == 4)
            return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        if (s.startsWith(QLatin1String("@Size(")) && a.size() == 2) return QSize(a[0].toInt(), a[1].toInt());
        if (s.startsWith(QLatin1String("@Point(")) && a.size() == 2) return QPoint(a[0].toInt(), a[1].toInt());
        if (s == QLatin1String("@Invalid()")) return QVariant();
    }
    if (s.startsWith(QLatin1String("@@"))) return s.sliced(1);
    return s;
}

QString Leido(QByteArrayView escrito)
{
    const Partes p = Desescapar(escrito);
    return p.lista ? QVariant(p.textos).toString() : ComoVariante(p.textos.constFirst()).toString();
}

bool MismoValor(QByteArrayView a, QByteArrayView b) { return a == b || Desescapar(a) == Desescapar(b); }

// One text of a value, as QSettings writes it, but for what it would lose: a half of a surrogate
// pair alone, which UTF-8 cannot carry, and U+FEFF, which the reading drops as a byte-order mark
// where the bytes of a value begin, go as numeric escapes.
void EscaparTexto(QStringView s, QByteArray& r)
{
    // The binary forms keep every character above ASCII as an escape.
    const bool utf8 = !(s.startsWith(QLatin1String("@ByteArray(")) || s.startsWith(QLatin1String("@Variant(")) ||
                        s.startsWith(QLatin1String("@DateTime(")));
    const qsizetype desde = r.size();
    bool comillas = false, hexadecimalSigue = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c == ';' || c == ',' || c == '=') comillas = true;
        // A digit right after a numeric escape would be read as part of it.
        if (hexadecimalSigue && Hexadecimal(c)) {
            r += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        hexadecimalSigue = false;
        static const char kCodigos[] = "abfnrtv\"\\";
        const char* const codigo = std::find_if(kCodigos, kCodigos + 9, [c](char k) { return Escapado(k) == c; });
        const bool par = QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate();
        if (c == 0) {
            r += "\\0";
            hexadecimalSigue = true;
        } else if (codigo != kCodigos + 9) {
            r += '\\';
            r += *codigo;
        } else if (c <= 0x1F || (c >= 0x7F && !utf8) || (QChar::isSurrogate(c) && !par) || c == 0xFEFF) {
            r += "\\x" + QByteArray::number(c, 16);
            hexadecimalSigue = true;
        } else {
            r += s.sliced(i, par ? 2 : 1).toUtf8();
            if (par) ++i;
        }
    }
    if (comillas || (r.size() > desde && (r[desde] == ' ' || r.back() == ' '))) {
        r.insert(desde, '"');
        r += '"';
    }
}

QByteArray Escapar(const Partes& p)
{
    QByteArray r;
    for (qsizetype i = 0; i < p.textos.size(); ++i) {
        if (i > 0) r += ", ";
        EscaparTexto(p.textos[i], r);
    }
    return r;
}

QByteArray EscaparValor(const QString& valor)
{
    QByteArray r;
    if (valor.contains(QChar(0))) EscaparTexto(QString(QStringLiteral("@String(") + valor + QLatin1Char(')')), r);
    else if (valor.startsWith(QLatin1Char('@'))) EscaparTexto(QString(QLatin1Char('@') + valor), r);
    else EscaparTexto(valor, r);
    return r;
}

// The headings and entries of a text in order, as QSettings reads them.
class Recorrido {
public:
    explicit Recorrido(const QByteArray& texto) : m_d(texto), m_pos(texto.startsWith("\xef\xbb\xbf") ? 3 : 0) {}

    // The next heading or entry; false at the end.
    bool Siguiente()
    {
        while (LeerLinea(m_d, m_pos, m_l)) {
            m_cabecera = m_d[m_l.inicio] == '[';
            if (m_cabecera) {
                m_prefijo = PrefijoDe(Linea());
                return true;
            }
            if (m_l.igual < 0) continue;
            m_clave.truncate(0); // keeps its room: no allocation per entry
            m_clave += m_prefijo;
            DesescaparClave(ClaveEscrita(), m_clave);
            return true;
        }
        return false;
    }
    bool SiguienteEntrada()
    {
        while (Siguiente())
            if (!m_cabecera) return true;
        return false;
    }
    bool Cabecera() const { return m_cabecera; }
    // What the heading, or the one an entry lies under, puts before its keys: "section/", or
    // nothing before the first heading.
    const QString& Prefijo() const { return m_prefijo; }
    // An entry's key with its section ("section/key"), its key within the section and its value
    // as written.
    const QString& Clave() const { return m_clave; }
    QByteArrayView ClaveEscrita() const { return Linea().first(m_l.igual - m_l.inicio).trimmed(); }
    QByteArrayView Valor() const { return QByteArrayView(m_d).sliced(m_l.igual + 1, m_l.fin - m_l.igual - 1); }
    QByteArrayView Linea() const { return QByteArrayView(m_d).sliced(m_l.inicio, m_l.fin - m_l.inicio); }
    qsizetype Inicio() const { return m_l.inicio; }
    // Where the line stops: its line end, the ';' of a comment after it, or the end of the text.
    qsizetype Fin() const { return m_l.fin; }

private:
    const QByteArray& m_d;
    qsizetype m_pos;
    Tramo m_l;
    bool m_cabecera = false;
    QString m_prefijo;
    QString m_clave;
};

// The keys a change stores in a section, and whether it empties the section first.
struct Cambio {
    Cambio(const QString& s, const QList<QPair<QString, QString>>& c, bool quitar)
        : seccion(s), prefijo(s + QLatin1Char('/')), claves(c), quitarSeccion(quitar)
    {
        for (const auto& [clave, valor] : claves) valores.insert(prefijo + clave, valor);
    }
    // Whether the key ("section/key") is one the change stores or, emptying the section, any of it.
    bool Toca(const QString& clave) const
    {
        if (!clave.startsWith(prefijo)) return quitarSeccion && clave == seccion;
        return quitarSeccion || valores.contains(clave);
    }
    QString seccion, prefijo;
    QList<QPair<QString, QString>> claves;
    bool quitarSeccion;
    QHash<QString, QString> valores; // by "section/key"
};

// QSettings finds a key only by its plain form: none empty, none with a '/' at either end or two
// together. A file may hold others (under a heading "[]", or a key written with a '\' at its
// end); they are never read.
bool Alcanzable(const QString& clave)
{
    return !clave.isEmpty() && !clave.startsWith(QLatin1Char('/')) && !clave.endsWith(QLatin1Char('/')) &&
           !clave.contains(QLatin1String("//"));
}

// Whether `despues` reads every key QSettings can find that `cambio` does not touch (with none:
// every such key) as `antes` does, in the same order, so that each reads the same in QSettings
// (the last of a key counts), and the keys `cambio` touches as it stores them, no other left.
bool LeeComo(const QByteArray& antes, const QByteArray& despues, const Cambio* cambio)
{
    Recorrido a(antes), d(despues);
    QHash<QString, QByteArrayView> guardados;
    bool sobra = false;
    const auto siguiente = [&](Recorrido& r, bool nuevo) {
        while (r.SiguienteEntrada()) {
            if (!Alcanzable(r.Clave())) continue;
            if (!cambio || !cambio->Toca(r.Clave())) return true;
            if (!nuevo) continue;
            if (cambio->valores.contains(r.Clave())) guardados.insert(r.Clave(), r.Valor());
            else sobra = true;
        }
        return false;
    };
    for (;;) {
        const bool hayA = siguiente(a, false), hayD = siguiente(d, true);
        if (hayA != hayD) return false;
        if (!hayA) break;
        if (a.Clave() != d.Clave() || !MismoValor(a.Valor(), d.Valor())) return false;
    }
    if (!cambio) return true;
    for (auto v = cambio->valores.cbegin(); v != cambio->valores.cend(); ++v)
        if (!guardados.contains(v.key()) || Leido(guardados.value(v.key())) != v.value()) return false;
    return !sobra;
}


// Each key is stored in place of the first entry of it within its section (its line end and a
// comment after it kept); every other entry of it goes, with its line end. The keys left over go
// after the last heading or kept entry of the section, or into a new section at the end.
QByteArray Editado(const QByteArray& texto, const Cambio& cambio)
{
    const QList<QPair<QString, QString>>& claves = cambio.claves;
    QHash<QString, qsizetype> indice;
    for (qsizetype i = 0; i < claves.size(); ++i) indice.insert(cambio.prefijo + claves[i].first, i);
    const auto linea = [&](qsizetype i) {
        return EscaparClave(claves[i].first) + '=' + EscaparValor(claves[i].second);
    };
    // Walks the text: the entry at hand is replaced (its index), removed (-1) or kept (-2).
    const auto recorrer = [&](const auto& cadaLinea) {
        std::vector<bool> puesta(claves.size());
        for (Recorrido r(texto); r.Siguiente();) {
            qsizetype destino = -2;
            if (!r.Cabecera() && cambio.Toca(r.Clave())) {
                const qsizetype i = indice.value(r.Clave(), -1);
                destino = i >= 0 && !puesta[i] && r.Prefijo() == cambio.prefijo ? i : -1;
                if (destino >= 0) puesta[destino] = true;
            }
            cadaLinea(r, destino);
        }
        return puesta;
    };
    qsizetype despues = -1; // where the section's kept lines end
    const std::vector<bool> puesta = recorrer([&](const Recorrido& r, qsizetype destino) {
        if (destino != -1 && r.Prefijo() == cambio.prefijo) despues = r.Fin();
    });
    QByteArray nuevas;
    for (qsizetype i = 0; i < claves.size(); ++i)
        if (!puesta[i]) nuevas += linea(i) + '\n';

    QByteArray r;
    r.reserve(texto.size() + nuevas.size() + 64);
    qsizetype copiado = 0;
    const auto copiar = [&](qsizetype hasta) {
        if (despues >= copiado && despues <= hasta && !nuevas.isEmpty()) {
            const qsizetype fin = FinDeLinea(texto, despues);
            r += QByteArrayView(texto).sliced(copiado, despues + fin - copiado);
            // A line end first where the line has none of its own: two after a last "\" (a
            // Windows path written by hand), which would carry the first over.
            if (fin == 0) r += despues > 0 && texto[despues - 1] == '\\' ? "\n\n" : "\n";
            r += nuevas;
            nuevas.clear();
            copiado = despues + fin;
        }
        r += QByteArrayView(texto).sliced(copiado, hasta - copiado);
        copiado = hasta;
    };
    recorrer([&](const Recorrido& l, qsizetype destino) {
        if (destino == -2) return;
        copiar(l.Inicio());
        if (destino >= 0) r += linea(destino);
        copiado = l.Fin() + (destino >= 0 ? 0 : FinDeLinea(texto, l.Fin()));
    });
    copiar(texto.size());
    if (!nuevas.isEmpty()) {
        // A new section at the end, a blank line before it, as QSettings writes them.
        if (!r.isEmpty()) r += r.endsWith('\n') ? "\n" : "\n\n";
        r += Cabecera(cambio.prefijo) + '\n' + nuevas;
    }
    return r;
}

// Every entry QSettings can find, in its order, each value written anew from what it reads as, a
// heading wherever the section changes; comments and lines that are neither are left out.
QByteArray Completo(const QByteArray& texto)
{
    QByteArray r;
    bool primera = true;
    QString prefijo;
    for (Recorrido e(texto); e.SiguienteEntrada();) {
        if (!Alcanzable(e.Clave())) continue;
        if (primera ? !e.Prefijo().isEmpty() : e.Prefijo() != prefijo)
            r += (primera ? QByteArray() : QByteArray("\n")) + Cabecera(e.Prefijo()) + '\n';
        primera = false;
        prefijo = e.Prefijo();
        QString clave;
        DesescaparClave(e.ClaveEscrita(), clave);
        r += EscaparClave(clave) + '=' + Escapar(Desescapar(e.Valor())) + '\n';
    }
    return r;
}

// The text after the change, none when no text reads back so.
std::optional<QByteArray> Cambiado(const QByteArray& texto, const Cambio& cambio)
{
    QByteArray nuevo = Editado(texto, cambio);
    if (LeeComo(texto, nuevo, &cambio)) return nuevo;
    // A text that swallows what is added to it (quotes open to its end): written whole first, as
    // QSettings wrote it, each value as it read.
    nuevo.clear();
    const QByteArray completo = Completo(texto);
    if (!LeeComo(texto, completo, nullptr)) return std::nullopt;
    nuevo = Editado(completo, cambio);
    if (!LeeComo(completo, nuevo, &cambio)) return std::nullopt;
    return nuevo;
}

}

ArchivoIni::ArchivoIni(QByteArray texto) : m_texto(std::move(texto)) {}

std::optional<QString> ArchivoIni::Valor(const QString& seccion, const QString& clave) const
{
    const QString completa = seccion + QLatin1Char('/') + clave;
    std::optional<QByteArrayView> escrito;
    Recorrido r(m_texto);
    // The last of the same key counts, as in QSettings.
    while (r.SiguienteEntrada())
        if (r.Clave() == completa) escrito = r.Valor();
    return escrito ? std::optional<QString>(Leido(*escrito)) : std::nullopt;
}

QStringList ArchivoIni::Numerados(const QString& seccion) const
{
    const QString prefijo = seccion + QLatin1Char('/');
    // The key's number when it is one as written by a store ("7", not "07"), else 0.
    const auto numero = [&](const QString& clave) -> qsizetype {
        if (!clave.startsWith(prefijo)) return 0;
        const QStringView n = QStringView(clave).sliced(prefijo.size());
        if (n.isEmpty() || n.size() > 9 || n[0] == QLatin1Char('0') ||
            !std::all_of(n.begin(), n.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            return 0;
        return n.toInt();
    };
    // Two walks, each in a time linear in the text: one counts the numbered keys (a number above
    // that count cannot be reached counting from 1), one finds the last entry of each number.
    qsizetype cuantos = 0;
    for (Recorrido r(m_texto); r.SiguienteEntrada();)
        if (numero(r.Clave()) > 0) ++cuantos;
    std::vector<std::pair<qsizetype, qsizetype>> escritos(static_cast<size_t>(cuantos) + 1, {-1, 0});
    for (Recorrido r(m_texto); r.SiguienteEntrada();)
        if (const qsizetype n = numero(r.Clave()); n > 0 && n <= cuantos)
            escritos[n] = {r.Valor().data() - m_texto.constData(), r.Valor().size()};
    QStringList valores;
    for (qsizetype n = 1; n <= cuantos && escritos[n].first >= 0; ++n) {
        const QString valor = Leido(QByteArrayView(m_texto).sliced(escritos[n].first, escritos[n].second));
        if (valor.isEmpty()) break;
        valores << valor;
    }
    return valores;
}

bool ArchivoIni::Poner(const QString& seccion, const QString& clave, const QString& valor)
{
    return Cambiar(seccion, {{clave, valor}}, false);
}

bool ArchivoIni::PonerSeccion(const QString& seccion, const QList<QPair<QString, QString>>& claves)
{
    return Cambiar(seccion, claves, true);
}

bool ArchivoIni::Cambiar(const QString& seccion, const QList<QPair<QString, QString>>& claves, bool quitarSeccion)
{
    std::optional<QByteArray> nuevo = Cambiado(m_texto, Cambio(seccion, claves, quitarSeccion));
    if (nuevo) m_texto = std::move(*nuevo);
    return nuevo.has_value();
}
