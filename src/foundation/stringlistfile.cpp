#include "foundation/stringlistfile.h"

#include "foundation/ansi.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"

#include <QFile>
#include <QFileInfo>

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
    int numero = 1;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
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

void TStringListFile::LoadFromFile(const QString& fichier)
{
    QFile f(fichier);
    if (!QFileInfo(fichier).isFile() || !f.open(QIODevice::ReadOnly))
        throw EErreurFichier(fichier, 0, QStringLiteral("Impossible de lire ce fichier."));
    SetText(DecoderFichierTexte(f.readAll()));
    FNomFichier = fichier;
}

QString TStringListFile::Text() const
{
    QString t;
    for (const QString& l : FLignes) {
        t += l;
        t += QStringLiteral("\r\n");
    }
    return t;
}

void TStringListFile::SaveToFile(const QString& fichier) const
{
    EcrireFichierAtomique(fichier, EnAnsi(Text()));
}

void TStringListFile::SupprimerLigneVide()
{
    // One pass that moves each kept line once: deleting the empty lines one
    // at a time moves the rest of the list each time, which makes a file of
    // doubled line ends take quadratic time.
    qsizetype garde = 0;
    for (qsizetype i = 0; i < FLignes.size(); ++i) {
        if (FLignes[i].isEmpty())
            continue;
        if (garde != i) {
            FLignes[garde] = std::move(FLignes[i]);
            FNumeros[size_t(garde)] = FNumeros[size_t(i)];
        }
        ++garde;
    }
    FLignes.resize(garde);
    FNumeros.resize(size_t(garde));
}

void TStringListFile::SupprimerCommentaire()
{
    for (qsizetype i = FLignes.size() - 1; i >= 0; --i) {
        if (FLignes[i].isEmpty())
            throw EListError(0);
        if (FLignes[i][0] == u'/')
            Delete(i);
    }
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
