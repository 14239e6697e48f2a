#include "foundation/stringlistfile.h"

#include "foundation/ansi.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

const QString& TStringListFile::operator[](qsizetype index) const
{
    if (index < 0 || index >= FLignes.size())
        throw EListError(index);
    return FLignes[index];
}

void TStringListFile::SetStrings(qsizetype index, const QString& ligne)
{
    if (index < 0 || index >= FLignes.size())
        throw EListError(index);
    FLignes[index] = ligne;
}

void TStringListFile::Add(const QString& ligne, int numeroSource)
{
    FLignes.append(ligne);
    FNumeros.push_back(numeroSource);
}

void TStringListFile::Add(QString&& ligne, int numeroSource)
{
    FLignes.append(std::move(ligne));
    FNumeros.push_back(numeroSource);
}

void TStringListFile::Insert(qsizetype index, const QString& ligne)
{
    if (index < 0 || index > FLignes.size())
        throw EListError(index);
    FLignes.insert(index, ligne);
    FNumeros.insert(FNumeros.begin() + index, 0);
}

void TStringListFile::Delete(qsizetype index)
{
    if (index < 0 || index >= FLignes.size())
        throw EListError(index);
    FLignes.removeAt(index);
    FNumeros.erase(FNumeros.begin() + index);
}

void TStringListFile::Clear()
{
    FLignes.clear();
    FNumeros.clear();
}

void TStringListFile::Reserver(qsizetype nombre)
{
    FLignes.reserve(nombre);
    FNumeros.reserve(size_t(std::max<qsizetype>(nombre, 0)));
}

void TStringListFile::AddStrings(const TStringListFile& autre)
{
    FLignes.append(autre.FLignes);
    FNumeros.insert(FNumeros.end(), autre.FNumeros.begin(), autre.FNumeros.end());
}

void TStringListFile::AddStrings(const QStringList& lignes)
{
    for (const QString& l : lignes)
        Add(l);
}

int TStringListFile::NumeroSource(qsizetype index) const
{
    if (index < 0 || index >= qsizetype(FNumeros.size()))
        return 0;
    return FNumeros[size_t(index)];
}

void TStringListFile::SetText(const QString& texte)
{
    Clear();
    const qsizetype n = texte.size();
    Reserver(QStringView(texte).count(u'\n') + 1);
    int numero = 1;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (c == u'\r' || c == u'\n') {
            Add(texte.mid(debut, i - debut), numero++);
            if (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n')
                ++i;
            debut = i + 1;
        }
    }
    if (debut < n)
        Add(texte.mid(debut), numero);
}

namespace {

/// Characters of one block of decoded lines.
constexpr qsizetype TailleBloc = 16384;

}  // namespace

void TStringListFile::SetTextAnsi(QByteArrayView octets)
{
    // The same cut as SetText, on the bytes: CR and LF are single bytes in
    // Windows-1252. The lines are decoded one after the other into blocks of
    // text, each line followed by a NUL as every string is; a line is a
    // string sharing its block (one allocation a block, not one a line). A
    // block is freed with the last of its lines, so that freeing the lines
    // read frees the text, and a line changed gets a buffer of its own.
    Clear();
    const char* const o = octets.data();
    const qsizetype n = octets.size();
    Reserver(qsizetype(std::count(o, o + n, '\n')) + 1);
    QString bloc;
    char16_t* libre = nullptr;
    qsizetype reste = 0;
    int numero = 1;
    const auto ajouter = [&](qsizetype debut, qsizetype longueur) {
        if (longueur + 1 > reste) {
            reste = std::max(TailleBloc, longueur + 1);
            bloc = QString(reste, Qt::Uninitialized);
            // Written through this pointer only past the lines handed out.
            libre = reinterpret_cast<char16_t*>(bloc.data());
        }
        char16_t* const ligne = libre;
        libre = DecoderAnsiDans(QByteArrayView(o + debut, longueur), ligne);
        *libre++ = u'\0';
        reste -= longueur + 1;
        QString::DataPointer p = bloc.data_ptr();
        p.ptr = ligne;
        p.size = longueur;
        Add(QString(std::move(p)), numero++);
    };
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = o[i];
        if (c == '\r' || c == '\n') {
            ajouter(debut, i - debut);
            if (c == '\r' && i + 1 < n && o[i + 1] == '\n')
                ++i;
            debut = i + 1;
        }
    }
    if (debut < n)
        ajouter(debut, n - debut);
}

void TStringListFile::LoadFromFile(const QString& fichier)
{
    QFile f(fichier);
    if (!QFileInfo(fichier).isFile() || !f.open(QIODevice::ReadOnly))
        throw EErreurFichier(fichier, 0, QStringLiteral("Impossible de lire ce fichier."));
    {
        const QByteArray octets = f.readAll();
        if (octets.startsWith("\xEF\xBB\xBF") || octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF"))
            SetText(DecoderFichierTexte(octets));
        else
            SetTextAnsi(octets);
    }
    FNomFichier = fichier;
}

QString TStringListFile::Text() const
{
    qsizetype taille = 0;
    for (const QString& l : FLignes)
        taille += l.size() + 2;
    QString t;
    t.reserve(taille);
    for (const QString& l : FLignes) {
        t += l;
        t += QStringLiteral("\r\n");
    }
    return t;
}

void TStringListFile::SaveToFile(const QString& fichier) const
{
    // The bytes of the file made in one buffer, without the text of the
    // whole file in between.
    qsizetype taille = 0;
    for (const QString& l : FLignes)
        taille += l.size() + 2;
    QByteArray octets(taille, Qt::Uninitialized);
    char* d = octets.data();
    for (const QString& l : FLignes) {
        d = EcrireEnAnsi(l, d);
        *d++ = '\r';
        *d++ = '\n';
    }
    EcrireFichierAtomique(fichier, octets);
}

bool TStringListFile::ContientLigneVide() const
{
    return std::any_of(FLignes.cbegin(), FLignes.cend(), [](const QString& l) { return l.isEmpty(); });
}

void TStringListFile::SupprimerLigneVide()
{
    // One pass that moves each kept line once: deleting the empty lines one
    // at a time moves the rest of the list each time, which makes a file of
    // doubled line ends take quadratic time. A list without any is left
    // untouched (writing to it would copy a list it shares).
    const auto premiere = std::find_if(FLignes.cbegin(), FLignes.cend(), [](const QString& l) { return l.isEmpty(); });
    if (premiere == FLignes.cend())
        return;
    qsizetype garde = premiere - FLignes.cbegin();
    for (qsizetype i = garde; i < FLignes.size(); ++i) {
        if (FLignes.at(i).isEmpty())
            continue;
        FLignes[garde] = std::move(FLignes[i]);
        FNumeros[size_t(garde)] = FNumeros[size_t(i)];
        ++garde;
    }
    FLignes.resize(garde);
    FNumeros.resize(size_t(garde));
}

void TStringListFile::SupprimerCommentaire()
{
    // Comment lines go in one pass. An empty line is an error; the comments
    // after the last empty line go first, as when deleting from the end.
    qsizetype vide = -1;
    for (qsizetype i = FLignes.size() - 1; i >= 0; --i)
        if (FLignes.at(i).isEmpty()) {
            vide = i;
            break;
        }
    const auto commentaire = [](const QString& l) { return !l.isEmpty() && l.front() == u'/'; };
    const qsizetype premier = vide + 1;
    const auto debut = std::find_if(FLignes.cbegin() + premier, FLignes.cend(), commentaire);
    if (debut != FLignes.cend()) {
        qsizetype garde = debut - FLignes.cbegin();
        for (qsizetype i = garde; i < FLignes.size(); ++i) {
            if (commentaire(FLignes.at(i)))
                continue;
            FLignes[garde] = std::move(FLignes[i]);
            FNumeros[size_t(garde)] = FNumeros[size_t(i)];
            ++garde;
        }
        FLignes.resize(garde);
        FNumeros.resize(size_t(garde));
    }
    if (vide >= 0)
        throw EListError(0);
}

void TStringListFile::Optimiser()
{
    SupprimerLigneVide();
    SupprimerCommentaire();
}

void TStringListFile::ErreurLigne(qsizetype index, const QString& cause) const
{
    throw EErreurFichier(FNomFichier, NumeroSource(index), cause);
}
