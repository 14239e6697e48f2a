/*
 * Reads named sections of a line list, where a "¤name¤" line opens each section, as ranges of that
 * list rather than copies, and turns a failed line read into a file error that names the file and
 * the source line. TEnTetesSections scans the header positions once, so that a reader can look up
 * many sections of one record without rescanning it. Both LireDans overloads find the section, by
 * a direct scan or through that index, and end in Designer, which points FSource at the list and
 * sets the range. Remplacer instead makes the section hold its own lines in FPropres. TTamponLigne
 * lends per-thread line buffers so that successive line reads reuse their capacity.
 */
#include "foundation/sectionlue.h"

#include "foundation/champs.h"

#include <utility>

namespace {

/// True when the line at AIndex is the header "¤ANom¤", without building
/// that text.
bool EstEnTeteDe(const TStringListFile& AListe, qsizetype AIndex, QStringView ANom)
{
    // The length test comes first and rejects most lines cheaply: the name plus its two marks, so
    // a name of 4 characters needs a line of length 6.
    if (AListe.Longueur(AIndex) != ANom.size() + 2 || !AListe.EstEnTete(AIndex))
        return false;
    // Kept per thread and reused, so repeated header checks do not allocate a new buffer each
    // time.
    thread_local std::vector<char16_t> tampon;
    // Skips the opening mark and compares the ANom.size() characters between the two marks.
    return AListe.Vue(AIndex, tampon).sliced(1, ANom.size()) == ANom;
}

}  // namespace

TEnTetesSections::TEnTetesSections(const TStringListFile& AListe) : TEnTetesSections(AListe, 0, AListe.Count())
{
}

TEnTetesSections::TEnTetesSections(const TStringListFile& AListe, qsizetype ADebut, qsizetype AFin)
    : FListe(AListe), FFin(AFin)
{
    // Only lines ADebut to AFin - 1 are indexed; FFin keeps AFin so that Derniere gives AFin - 1.
    for (qsizetype i = ADebut; i < AFin; ++i)
        if (FListe.EstEnTete(i))
            FPositions.push_back(i);
}

qsizetype TEnTetesSections::Rang(QStringView ANom) const
{
    // Headers are tried in list order, so a later header with the same name is never found.
    for (std::size_t r = 0; r < FPositions.size(); ++r)
        if (EstEnTeteDe(FListe, FPositions[r], ANom))
            return qsizetype(r);
    return -1;
}

TSectionLue::TSectionLue(const QString& APrefixe, TCauseLigneAbsente ACauseAbsente)
    : FPrefixe(APrefixe), FCauseAbsente(std::move(ACauseAbsente))
{
}

void TSectionLue::Vider()
{
    // Back to an absent, empty section reading its own empty list, so a LireDans that finds
    // nothing leaves Presente false and Count 0.
    FPropres.Clear();
    FSource = &FPropres;
    FDebut = 0;
    FCount = 0;
    FNumeroEnTete = 0;
    FPresente = false;
}

void TSectionLue::Designer(const TStringListFile& ASource, qsizetype ADebut, qsizetype AFin, int ANumeroEnTete)
{
    // Vider first drops lines a previous Remplacer stored, so a section never keeps both its own
    // lines and a range.
    Vider();
    FSource = &ASource;
    FDebut = ADebut;
    // With the header at 10 and the next header at 15, ADebut is 11, AFin 15 and FCount 4.
    FCount = AFin - ADebut;
    FNumeroEnTete = ANumeroEnTete;
    FPresente = true;
}

bool TSectionLue::LireDans(const QString& ANom, const TStringListFile& ASource, const QString& ACauseNonTerminee)
{
    Vider();
    // The first header of that name, then every line up to the next header.
    qsizetype debut = -1;
    for (qsizetype i = 0; i < ASource.Count(); ++i)
        if (EstEnTeteDe(ASource, i, ANom)) {
            debut = i;
            break;
        }
    if (debut < 0)
        return false;
    // The scan stops at the next header, which belongs to the following section and not to this
    // one.
    qsizetype fin = debut + 1;
    while (fin < ASource.Count() && !ASource.EstEnTete(fin))
        ++fin;
    if (fin >= ASource.Count()) {
        // The list ends inside the section: the record lost its closing header.
        const QString cause = ACauseNonTerminee.isEmpty() ? EListError(ASource.Count()).Message() : ACauseNonTerminee;
        // Reported at the list's last line; without a caller's cause, the index error for one past
        // the end words it.
        ASource.ErreurLigne(ASource.Count() - 1, Prefixe() + cause);
    }
    // The content starts after the header, and the header's source line number is kept for
    // ErreurEnTete.
    Designer(ASource, debut + 1, fin, ASource.NumeroSource(debut));
    return true;
}

bool TSectionLue::LireDans(QStringView ANom, const TEnTetesSections& AEnTetes,
                           const std::function<QString()>& ACauseNonTerminee)
{
    Vider();
    const qsizetype rang = AEnTetes.Rang(ANom);
    if (rang < 0)
        return false;
    const TStringListFile& source = AEnTetes.Liste();
    // The section's header is the last one indexed, so no header follows to close it; only then is
    // the cause function called.
    if (rang + 1 >= AEnTetes.Nombre()) {
        const QString cause = ACauseNonTerminee ? ACauseNonTerminee() : QString();
        source.ErreurLigne(AEnTetes.Derniere(),
                           Prefixe() + (cause.isEmpty() ? EListError(AEnTetes.Derniere() + 1).Message() : cause));
    }
    const qsizetype debut = AEnTetes.Position(rang);
    Designer(source, debut + 1, AEnTetes.Position(rang + 1), source.NumeroSource(debut));
    return true;
}

void TSectionLue::Remplacer(TStringListFile ALignes, int ANumeroEnTete)
{
    Vider();
    // FSource still points at FPropres after Vider, so the lines are read from the section's own
    // list from index 0.
    FPropres = std::move(ALignes);
    FCount = FPropres.Count();
    FNumeroEnTete = ANumeroEnTete;
    FPresente = true;
}

QStringList TSectionLue::Textes(qsizetype APremier) const
{
    QStringList l;
    // The max keeps the reservation at 0 when APremier lies past the end; the loop then adds
    // nothing.
    l.reserve(std::max<qsizetype>(0, FCount - APremier));
    for (qsizetype i = APremier; i < FCount; ++i)
        l.append((*FSource)[FDebut + i]);
    return l;
}

namespace {

/// The line buffers of the thread not borrowed at the moment (only their
/// capacity counts: each reading overwrites what they held).
std::vector<QString>& TamponsLibres()
{
    thread_local std::vector<QString> libres;
    return libres;
}

}  // namespace

TTamponLigne::TTamponLigne()
{
    std::vector<QString>& libres = TamponsLibres();
    // Reuses a released buffer's capacity when one is free; otherwise Texte starts empty.
    if (!libres.empty()) {
        Texte = std::move(libres.back());
        libres.pop_back();
    }
}

TTamponLigne::~TTamponLigne()
{
    // A few are enough: readings nest only a few deep.
    std::vector<QString>& libres = TamponsLibres();
    // Only a buffer no one else shares is kept: when the reader kept a copy of the line, the
    // string leaves with that reader instead of being overwritten by a later read.
    if (libres.size() < 8 && Texte.isDetached())
        libres.push_back(std::move(Texte));
}

QString TSectionLue::Ligne(qsizetype AIndex) const
{
    QString ligne;
    LigneDans(AIndex, ligne);
    return ligne;
}

void TSectionLue::LigneDans(qsizetype AIndex, QString& ADans) const
{
    // A negative index is a plain index error, not tied to a line of the file.
    if (AIndex < 0)
        throw EListError(AIndex);
    if (AIndex >= FCount) {
        const QString cause = FCauseAbsente ? FCauseAbsente(AIndex) : EListError(AIndex).Message();
        // An empty section has no last line, so the missing line is reported at its header.
        if (FCount == 0)
            ErreurEnTete(cause);
        ErreurLigne(FCount - 1, cause);
    }
    FSource->LigneDans(FDebut + AIndex, ADans);
}

void TSectionLue::ErreurLigne(qsizetype AIndex, const QString& ACause) const
{
    // An index outside the section is reported with line number 0.
    const int numero = AIndex >= 0 && AIndex < FCount ? FSource->NumeroSource(FDebut + AIndex) : 0;
    throw EErreurFichier(FSource->NomFichier(), numero, Prefixe() + ACause);
}

void TSectionLue::ErreurEnTete(const QString& ACause) const
{
    throw EErreurFichier(FSource->NomFichier(), FNumeroEnTete, Prefixe() + ACause);
}
