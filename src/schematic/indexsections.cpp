#include "schematic/indexsections.h"

#include "foundation/champs.h"
#include "foundation/erreurs.h"

#include <algorithm>

namespace {

/// True when the header's name is "#FIN" in any case, as its upper case
/// would say; a name of plain ASCII is compared without making that text.
bool EstEnTeteFin(const QString& ligne)
{
    const QStringView nom = QStringView(ligne).sliced(1, std::max<qsizetype>(ligne.size() - 2, 0));
    if (std::all_of(nom.begin(), nom.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return nom.compare(QLatin1StringView("#FIN"), Qt::CaseInsensitive) == 0;
    return NomSection(ligne).toUpper() == QStringLiteral("#FIN");
}

} // namespace

TIndexSections::TIndexSections(const TStringListFile& AListe) : FListe(AListe)
{
    for (qsizetype i = 0; i < FListe.Count(); ++i) {
        const QString& ligne = FListe[i];
        if (!EstEnTeteSection(ligne))
            continue;
        // The first header of a name wins, as for a scan from the first line.
        if (!FRang.contains(ligne))
            FRang.insert(ligne, qsizetype(FEnTetes.size()));
        FEnTetes.push_back(i);
        if (EstEnTeteFin(ligne))
            FFins.push_back(i);
    }
}

qsizetype TIndexSections::Chercher(const QString& ANom) const
{
    const auto it = FRang.constFind(EntreSymbolesSection(ANom));
    return it == FRang.constEnd() ? -1 : FEnTetes[std::size_t(it.value())];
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
    const auto it = FRang.constFind(EntreSymbolesSection(ANom));
    if (it == FRang.constEnd())
        return false;
    const std::size_t rang = std::size_t(it.value());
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
        AResultat.Lignes.Add(FListe[i], FListe.NumeroSource(i));
    return present;
}

void TIndexSections::ErreurBlocSansFin(const QString& ANom, qsizetype ADerniere) const
{
    FListe.ErreurLigne(ADerniere, QStringLiteral("La section \"%1\" n'est pas terminée (en-tête %2 absent)")
                                      .arg(ANom, EntreSymbolesSection(QStringLiteral("#FIN"))));
}

bool TIndexSections::LireSectionJusquAFin(const QString& ANom, TLignesSection& AResultat,
                                          const QString& APrefixeBloc) const
{
    AResultat.Lignes.Clear();
    AResultat.Lignes.SetNomFichier(FListe.NomFichier());
    AResultat.NumeroEnTete = 0;
    const auto rang = FRang.constFind(EntreSymbolesSection(ANom));
    if (rang == FRang.constEnd())
        return false;
    const qsizetype debut = FEnTetes[std::size_t(rang.value())];
    AResultat.NumeroEnTete = FListe.NumeroSource(debut);
    const auto it = std::upper_bound(FFins.begin(), FFins.end(), debut);
    // Without this check a block that lost its end would run over every block
    // after it, each of them read again by the blocks before: a small damaged
    // file would take quadratic time. Only the headers inside the block are
    // looked at.
    if (!APrefixeBloc.isEmpty()) {
        const QString entete = EntreSymbolesSection(APrefixeBloc).chopped(1);
        const qsizetype limite = it == FFins.end() ? FListe.Count() : *it;
        for (std::size_t r = std::size_t(rang.value()) + 1; r < FEnTetes.size() && FEnTetes[r] < limite; ++r)
            if (FListe[FEnTetes[r]].startsWith(entete))
                ErreurBlocSansFin(ANom, FEnTetes[r] - 1);
    }
    if (it == FFins.end())
        ErreurFinDeFichier(ANom);
    AResultat.Lignes.Reserver(*it - debut);
    for (qsizetype i = debut + 1; i < *it; ++i)
        AResultat.Lignes.Add(FListe[i], FListe.NumeroSource(i));
    AResultat.Lignes.Add(EntreSymbolesSection(QStringLiteral("#FIN")), FListe.NumeroSource(*it));
    return true;
}

std::vector<int> TIndexSections::Numeros(const QString& APrefixe, int ANombre) const
{
    std::vector<int> numeros;
    if (ANombre <= 0)
        return numeros;
    const QString debut = EntreSymbolesSection(APrefixe).chopped(1);
    for (auto it = FRang.constBegin(); it != FRang.constEnd(); ++it) {
        const QString& ligne = it.key();
        if (!ligne.startsWith(debut))
            continue;
        const QString chiffres = ligne.mid(debut.size(), ligne.size() - debut.size() - 1);
        bool ok = false;
        const int n = chiffres.toInt(&ok);
        // Only the header a writer of index n would have made counts.
        if (ok && n >= 0 && n < ANombre && QString::number(n) == chiffres)
            numeros.push_back(n);
    }
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}
