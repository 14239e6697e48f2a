#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TSchema;

// The drag format of a placed symbol taken from the symbol tool window. The
// data names its source and the document, so that the placing window can
// refuse a drag that comes from another document or outlived its own: a
// symbol is found again by its index in the document's symbol list, never
// by an address carried through the drag.

/// The private MIME type of the drag.
inline constexpr char MimeSymboleOutil[] = "application/x-dravolin-symbole-outil";

/// What a drag of the symbol tool window carries.
struct TGlisseSymbole
{
    QString Source;          ///< "TToolSym"
    quintptr Document = 0;   ///< the document's identity (its address)
    int IndiceSymbole = -1;  ///< the symbol's index in the document's ListS
};

/// "source\ndocument\nindex", Latin-1.
inline QByteArray EncoderGlisseSymbole(const TGlisseSymbole& AG)
{
    return (AG.Source + u'\n' + QString::number(AG.Document, 16) + u'\n' + QString::number(AG.IndiceSymbole))
        .toLatin1();
}

/// False for data of another form (the fields then say nothing).
inline bool DecoderGlisseSymbole(const QByteArray& AData, TGlisseSymbole& AG)
{
    const QStringList l = QString::fromLatin1(AData).split(u'\n');
    if (l.size() != 3)
        return false;
    bool ok1 = false;
    bool ok2 = false;
    AG.Source = l[0];
    AG.Document = static_cast<quintptr>(l[1].toULongLong(&ok1, 16));
    AG.IndiceSymbole = l[2].toInt(&ok2);
    return ok1 && ok2;
}

/// True when the drag comes from document ASch (not from another one).
inline bool GlisseDuDocument(const TGlisseSymbole& AG, const TSchema* ASch)
{
    return ASch && AG.Document == reinterpret_cast<quintptr>(ASch);
}
