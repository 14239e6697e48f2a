/*
 * Turns a symbol's special kind into the text shown to the user. Each named kind other than the
 * instruments has a fixed wording. The 71 instrument kinds, sVI_00 to sVi_70, are numbered from
 * their ordinal and take their wording from a table of 50 texts, with the rest sharing one
 * wording. Any other value gets the empty text.
 */
#include "schematic/genrespecial.h"

#include <array>

// The ordinals are stored in files, so the sequential enumerators must land on the stored values:
// sVI_31 is sVI_00 + 31 = 41, sVi_70 is 80, and sCI_DV follows directly at 81.
static_assert(sVI_31 == 41 && sVi_70 == 80 && sCI_DV == 81, "special kinds keep their stored ordinals");

namespace {

/// Texts of the named instruments IV00 to IV49; IV50 to IV70 are still to be
/// defined and share one wording.
const std::array<const char16_t*, 50> TextesInstruments = {
    u"Enregistreur de régime transitoire",
    u"Oscilloscope 2 ou 4 voies",
    u"Oscilloscope Marque W",
    u"Oscilloscope Marque X",
    u"Oscilloscope Marque Y",
    u"Oscilloscope Marque Z",
    u"Ampèremètre analogique",
    u"Ampèremètre digitale",
    u"Voltmètre analogique",
    u"Voltmètre digital",
    u"GBF",
    u"GBF marque W",
    u"GBF marque X",
    u"GBF marque Y",
    u"GBF marque Z",
    u"Fréquencemètre",
    u"Compteur d'impulsion",
    u"Diagramme de Bode",
    u"Analyseur logique",
    u"Analyseur logique marque W",
    u"Analyseur logique marque X",
    u"Analyseur logique marque Y",
    u"Analyseur logique marque Z",
    u"Analyseur de spectre 2 et 4 voies",
    u"Wobulateur",
    u"Générateur logique N bits",
    u"Générateur logique marque W",
    u"Générateur logique marque X",
    u"Générateur logique marque Y",
    u"Générateur logique marque Z",
    u"Analyseur de distorsion",
    u"Mesureur de gain en dB",
    u"Wattmetre analogique",
    u"Wattmetre digital",
    u"Analyseur de réseau",
    u"Générateur de mots",
    u"Afficheur 7 segments",
    u"Interrupteur",
    u"Bouton poussoir",
    u"LED",
    u"Multimètre",
    u"Multimètre marque W",
    u"Multimètre marque X",
    u"Multimètre marque Y",
    u"Multimètre marque Z",
    u"Ohmmètre analogique",
    u"Ohmmètre digital",
    u"Traceur de caractèristique de DIODE",
    u"Traceur de caractèristique de BJT",
    u"Traceur de caractèristique de MOS",
};

}  // namespace

QString TexteTypeSpecial(TSpecialDV ASpecial)
{
    switch (ASpecial) {
    case sNone:
        return QStringLiteral("Néant");
    case sBorne:
        return QStringLiteral("Borne (=court circuit)");
    case sSondeU:
        return QStringLiteral("Sonde U (tension)");
    case sSondeI:
        return QStringLiteral("Sonde I (courant)");
    case sInitC:
        return QStringLiteral("Condition initiale");
    case sAlimCMOS:
        return QStringLiteral("Alim. CI logique CMOS");
    case sAlimTTL:
        return QStringLiteral("Alim. CI logique TTL");
    case sSondeD:
        return QStringLiteral("Sonde digitale");
    case sStimuliV:
        return QStringLiteral("Stimuli - Tension");
    case sStimuliI:
        return QStringLiteral("Stimuli - Courant");
    case sCI_DV:
        return QStringLiteral("CI et/ou portes logiques");
    case sCable:
        return QStringLiteral("Câble");
    case sVueArmoire:
        return QStringLiteral("Vue armoire");
    case sEntreeSortie:
        return QStringLiteral("Entrée/Sortie");
    default:
        break;
    }
    // n is the instrument number: sVI_00 (10) gives 0 and sVi_70 (80) gives 70. A value outside
    // 0..70 gets the empty text; for example, ordinal 90 read from a file gives n = 80.
    const int n = int(ASpecial) - int(sVI_00);
    if (n < 0 || n > int(sVi_70) - int(sVI_00))
        return QString();
    // The number is two digits, zero-padded: sVI_01 (11) gives n = 1 and "IV01 - ".
    const QString numero = QStringLiteral("IV%1 - ").arg(n, 2, 10, QChar(u'0'));
    // Numbers 0 to 49 index the table. Numbers 50 to 70 all get one wording; sVi_55, for example,
    // gives "IV55 - Instrument à définir".
    if (n < int(TextesInstruments.size()))
        return numero + QString::fromUtf16(TextesInstruments[size_t(n)]);
    return numero + QStringLiteral("Instrument à définir");
}
