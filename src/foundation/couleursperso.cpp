/*
 * Reads and writes the colour dialog's custom-colour lines in a settings file, and builds and
 * parses one such line. The path is set and cleared by the start-up and shutdown pair; reading and
 * writing take the path as an argument.
 */
#include "foundation/couleursperso.h"

#include "foundation/dossiers.h"
#include "foundation/inifile.h"

#include <QFileInfo>

QString FichierCouleurPerso;

namespace {

const QString Section = QStringLiteral("ColorPerso");

QString Cle(int i)
{
    return QStringLiteral("nColor") + QString::number(i);
}

}  // namespace

void InitialiserFichierCouleurPerso()
{
    FichierCouleurPerso = DossierFichiersIni(1) + QStringLiteral("CouleurPerso.ini");
}

void TerminerFichierCouleurPerso()
{
    FichierCouleurPerso.clear();
}

QStringList LireCouleursPerso(const QString& fichier)
{
    QStringList lignes;
    if (fichier.isEmpty() || !QFileInfo::exists(fichier))
        return lignes;
    const TIniFile ini(fichier);
    // Sixteen keys, one per slot; an empty value is skipped, so a line's place in the list need
    // not match its key.
    for (int i = 0; i < 16; ++i) {
        const QString v = ini.ReadString(Section, Cle(i), QString());
        if (!v.isEmpty())
            lignes << v;
    }
    return lignes;
}

void EcrireCouleursPerso(const QString& fichier, const QStringList& lignes)
{
    TIniFile ini(fichier, TEcritureIni::Differee);
    for (qsizetype i = 0; i < lignes.size(); ++i)
        ini.WriteString(Section, Cle(int(i)), lignes[i]);
    ini.UpdateFile();
}

QString LigneCouleurPerso(int indice, TColor couleur)
{
    // The colour is masked to 24 bits and padded to six upper-case digits: slot 0 with 0xFF8000
    // gives "ColorA=FF8000".
    return QStringLiteral("Color") + QChar(u'A' + indice) + u'='
           + QStringLiteral("%1").arg(uint(couleur) & 0xFFFFFFu, 6, 16, QChar(u'0')).toUpper();
}

bool DecoderLigneCouleurPerso(const QString& ligne, int& indice, TColor& couleur)
{
    const qsizetype egal = ligne.indexOf(u'=');
    // The "=" must be the seventh character, so only "Color", one letter and "=" pass;
    // "ColorC=00FF00" gives slot 2 and 0x00FF00.
    if (egal != 6 || !ligne.startsWith(QStringLiteral("Color"), Qt::CaseInsensitive))
        return false;
    const QChar lettre = ligne[5].toUpper();
    if (lettre < u'A' || lettre > u'P')
        return false;
    const QString valeur = ligne.mid(egal + 1).trimmed();
    bool ok = false;
    const uint v = valeur.toUInt(&ok, 16);
    if (!ok || valeur.isEmpty() || v > 0xFFFFFFu)
        return false;
    indice = lettre.unicode() - u'A';
    couleur = TColor(v);
    return true;
}
