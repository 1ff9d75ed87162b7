#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The text of a settings file, in the INI form of Qt's QSettings (with which earlier versions
// wrote them, and which other programs may still use on them), read and changed in memory. A
// value reads as QSettings reads it: text as text, and one QSettings keeps as another type as the
// text QSettings gives for it (a list or a rectangle none, a number its digits, a "@Variant(" the
// text of what it holds, and none for a type that holds no text, so a list of lists nested past
// any stack, on which QSettings itself ends, reads as none too); the last entry of a key counts wherever it is written, as once QSettings
// has read the whole file (before that it looks a key up only under the heading it names).
//
// A change keeps every line it does not touch as it stood, comments and unknown entries
// included, and is kept only when the new text reads the values stored and every other key as
// before. Where the old text would swallow a line added to it (a value whose quotes run to the
// end of the file), the file is written whole in the form QSettings writes, every value as it
// read, comments dropped, as QSettings itself did; a change no text can hold is refused.
//
// Only the text is kept: every reading walks it, so a file takes about its own size in memory
// (twice while it changes).
class ArchivoIni {
public:
    explicit ArchivoIni(QByteArray texto = QByteArray());

    // None when the key is missing.
    std::optional<QString> Valor(const QString& seccion, const QString& clave) const;
    // The values of the numbered keys "1", "2", … of a section, in order, up to the first
    // missing or empty one.
    QStringList Numerados(const QString& seccion) const;
    // False, the text left as it was, when the change is refused.
    bool Poner(const QString& seccion, const QString& clave, const QString& valor);
    // Replaces every key of the section, and of the sections below it, by `claves`.
    bool PonerSeccion(const QString& seccion, const QList<QPair<QString, QString>>& claves);
    const QByteArray& Texto() const { return m_texto; }

private:
    bool Cambiar(const QString& seccion, const QList<QPair<QString, QString>>& claves, bool quitarSeccion);
    QByteArray m_texto;
};
