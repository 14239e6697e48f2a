#include "schematic/indexsections.h"

#include "foundation/champs.h"
#include "foundation/erreurs.h"

#include <algorithm>

namespace {

/// True when the header's name is "#FIN" in any case, as its upper case
/// would say; a name of plain ASCII is compared without making that text.
bool EstEnTeteFin(QStringView ligne)
{
    const QStringView nom = ligne.sliced(1, std::max<qsizetype>(ligne.size() - 2, 0));
    if (nom.size() == 4) {
        const auto haut = [](QChar c) {
            const char16_t u = c.unicode();
            return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
        };
        if (nom[0] == u'#' && haut(nom[1]) == u'F' && haut(nom[2]) == u'I' && haut(nom[3]) == u'N')
            return true;
    }
    if (std::all_of(nom.begin(), nom.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return false;
    return nom.toString().toUpper() == QStringLiteral("#FIN");
}

}  // namespace

TIndexSections::TIndexSections(const TStringListFile& AListe) : FListe(AListe)
{
    std::vector<char16_t> tampon;
    for (qsizetype i = 0; i < FListe.Count(); ++i) {
        // A header starts and ends with the section mark: only those lines
        // are decoded.
        if (!FListe.EstEnTete(i))
            continue;
        const QStringView ligne = FListe.Vue(i, tampon);
        // The first header of a name wins, as for a scan from the first line.
        if (FRang.find(ligne) == FRang.end())
            FRang.emplace(ligne.toString(), qsizetype(FEnTetes.size()));
        FEnTetes.push_back(i);
        if (EstEnTeteFin(ligne))
            FFins.push_back(i);
    }
}

qsizetype TIndexSections::Rang(const QString& ANom) const
{
    const QString entete = EntreSymbolesSection(ANom);
    const auto it = FRang.find(entete);
    return it == FRang.end() ? -1 : it->second;
}

qsizetype TIndexSections::Chercher(const QString& ANom) const
{
    const qsizetype rang = Rang(ANom);
    return rang < 0 ? -1 : FEnTetes[std::size_t(rang)];
}

void TIndexSections::ErreurFinDeFichier(const QString& ANom) const
{
    const QString cause = QStringLiteral("Fin de fichier inattendue dans la section \"%1\"").arg(ANom);
    if (FListe.IsEmpty())
        throw EErreurFichier(FListe.NomFichier(), 0, cause);
    FListe.ErreurLigne(FListe.Count() - 1, cause);
}

bool TIndexSections::Plage(const QString& ANom, qsizetype& ADebut, qsizetype& AFin, int& ANumeroEnTete) const
{
    ADebut = AFin = 0;
    ANumeroEnTete = 0;
    const qsizetype r = Rang(ANom);
    if (r < 0)
        return false;
    const std::size_t rang = std::size_t(r);
    const qsizetype debut = FEnTetes[rang];
    ANumeroEnTete = FListe.NumeroSource(debut);
    if (rang + 1 >= FEnTetes.size())
        ErreurFinDeFichier(ANom);
    ADebut = debut + 1;
    AFin = FEnTetes[rang + 1];
    return true;
}

bool TIndexSections::LireSection(const QString& ANom, TLignesSection& AResultat) const
{
    AResultat.Lignes.Clear();
    AResultat.Lignes.SetNomFichier(FListe.NomFichier());
    qsizetype debut = 0;
    qsizetype fin = 0;
    const bool present = Plage(ANom, debut, fin, AResultat.NumeroEnTete);
    AResultat.Lignes.Reserver(fin - debut);
    for (qsizetype i = debut; i < fin; ++i)
        AResultat.Lignes.AddLigneDe(FListe, i);
    return present;
}

void TIndexSections::ErreurBlocSansFin(const QString& ANom, qsizetype ADerniere) const
{
    FListe.ErreurLigne(ADerniere, QStringLiteral("La section \"%1\" n'est pas terminée (en-tête %2 absent)")
                                      .arg(ANom, EntreSymbolesSection(QStringLiteral("#FIN"))));
}

bool TIndexSections::PlageJusquAFin(const QString& ANom, qsizetype& ADebut, qsizetype& AFin, int& ANumeroEnTete,
                                    const QString& APrefixeBloc) const
{
    ADebut = AFin = 0;
    ANumeroEnTete = 0;
    const qsizetype rang = Rang(ANom);
    if (rang < 0)
        return false;
    const qsizetype debut = FEnTetes[std::size_t(rang)];
    ANumeroEnTete = FListe.NumeroSource(debut);
    const auto it = std::upper_bound(FFins.begin(), FFins.end(), debut);
    // Without this check a block that lost its end would run over every block
    // after it, each of them read again by the blocks before: a small damaged
    // file would take quadratic time. Only the headers inside the block are
    // looked at.
    if (!APrefixeBloc.isEmpty()) {
        const QString entete = EntreSymbolesSection(APrefixeBloc).chopped(1);
        const qsizetype limite = it == FFins.end() ? FListe.Count() : *it;
        for (std::size_t r = std::size_t(rang) + 1; r < FEnTetes.size() && FEnTetes[r] < limite; ++r)
            if (FListe[FEnTetes[r]].startsWith(entete))
                ErreurBlocSansFin(ANom, FEnTetes[r] - 1);
    }
    if (it == FFins.end())
        ErreurFinDeFichier(ANom);
    ADebut = debut + 1;
    AFin = *it + 1;
    return true;
}

bool TIndexSections::LireSectionJusquAFin(const QString& ANom, TLignesSection& AResultat,
                                          const QString& APrefixeBloc) const
{
    AResultat.Lignes.Clear();
    AResultat.Lignes.SetNomFichier(FListe.NomFichier());
    qsizetype debut = 0;
    qsizetype fin = 0;
    if (!PlageJusquAFin(ANom, debut, fin, AResultat.NumeroEnTete, APrefixeBloc))
        return false;
    AResultat.Lignes.Reserver(fin - debut);
    for (qsizetype i = debut; i < fin - 1; ++i)
        AResultat.Lignes.AddLigneDe(FListe, i);
    AResultat.Lignes.Add(EntreSymbolesSection(QStringLiteral("#FIN")), FListe.NumeroSource(fin - 1));
    return true;
}

std::vector<int> TIndexSections::Numeros(const QString& APrefixe, int ANombre) const
{
    std::vector<int> numeros;
    if (ANombre <= 0)
        return numeros;
    const QString debut = EntreSymbolesSection(APrefixe).chopped(1);
    for (const auto& entree : FRang) {
        const QStringView ligne(entree.first);
        if (!ligne.startsWith(debut))
            continue;
        const QStringView chiffres = ligne.sliced(debut.size(), ligne.size() - debut.size() - 1);
        bool ok = false;
        const int n = chiffres.toInt(&ok);
        // Only the header a writer of index n would have made counts.
        if (ok && n >= 0 && n < ANombre && QString::number(n) == chiffres)
            numeros.push_back(n);
    }
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}
