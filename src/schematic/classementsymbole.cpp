/*
 * Classifies symbols by their shape and their designation (Champ[1].Text) and builds their export
 * lines. Supply symbols are recognised from their kind or their single supply pin; terminals are
 * recognised from their special kind, and their designation is split into terminal block, terminal
 * number and level by the French rules. Parsing a terminal runs in two steps: IsBorne(QChar) finds
 * the single separator, then IsBorneFR(QChar, …) splits on it, and renaming, prefix extraction and
 * filters all go through that split. The last functions compose names and export lines, compare
 * pins with a footprint's pads and return the values of the quantity columns.
 */
#include "schematic/classementsymbole.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/nombres.h"
#include "foundation/textes.h"
#include "schematic/composant.h"
#include "schematic/symbole.h"

namespace {

/// The four separators a designation may use, in the order they are tried.
constexpr std::array<QChar, 4> SeparateursUtiles{u'.', u'-', u':', u';'};

}  // namespace

// ---- free procedures -------------------------------------------------------------

QString TexteSeparateurBorne(QChar ASeparateur)
{
    // '#' stands for "no separator": the block and the number are then joined directly, as in "XA"
    // + "" + "3".
    return ASeparateur == u'#' ? QString() : QString(ASeparateur);
}

// Only names of two or more characters that start with 'X' change, and only in their last letter,
// within A–Z or a–z. "XA" gives "XB" on tiInc, "XZ" stays "XZ", and "X1" never changes because its
// last character is not a letter.
QString IncrementerLettreBornier(const QString& ANomBornier, TTypeIncrement AInc)
{
    if (ANomBornier.size() < 2 || ANomBornier[0] != u'X')
        return ANomBornier;
    QString r = ANomBornier;
    const char16_t c = r.back().unicode();
    if (AInc == tiInc && ((c >= u'A' && c <= u'Y') || (c >= u'a' && c <= u'y')))
        r.back() = QChar(char16_t(c + 1));
    else if (AInc == tiDec && ((c >= u'B' && c <= u'Z') || (c >= u'b' && c <= u'z')))
        r.back() = QChar(char16_t(c - 1));
    return r;
}

// Index 7 with designator "R" gives "R7"; with Inverse it gives "7R". With NbChiffre imposed, the
// number is first widened by CompleterAGauche to NbChiffre.Valeur characters.
QString ComposerNomIndice(const QString& ADesignator, int AIndice, const TOptionCNom& ACNom)
{
    QString numero = QString::number(AIndice);
    if (ACNom.NbChiffre.Imposer)
        numero = CompleterAGauche(numero, ACNom.NbChiffre.Valeur);
    return ACNom.Inverse ? numero + ADesignator : ADesignator + numero;
}

// ---- special kind and supply ---------------------------------------------------------

bool TSymbole::IsCI() const
{
    return Divers.Designator == QStringLiteral("CI") || Divers.Special == sCI_DV;
}

// A CMOS or TTL supply symbol counts as a supply but leaves Pos untouched. Otherwise the symbol
// must have exactly one pin, non-null and of kind alim, and Pos receives that pin's connection
// end.
bool TSymbole::IsAlim(TPoint& Pos) const
{
    if (IsAlimCMOS() || IsAlimTTL())
        return true;
    if (LBr.Count() != 1)
        return false;
    const TBroche* b = LBr.Broche(0);
    if (!b || b->Genre != TGenreBroche::alim)
        return false;
    Pos = b->Pos;
    return true;
}

bool TSymbole::IsAlim() const
{
    TPoint p;
    return IsAlim(p);
}

bool TSymbole::IsAlimGND() const
{
    return IsAlim() && SameText(Champ[1].Text, QStringLiteral("GND"));
}

// Only ASCII a–z are upper-cased here, so "v12" and "VCC" count as a DC supply, while "+5V" does
// not.
bool TSymbole::IsAlimContinue() const
{
    if (!IsAlim() || Champ[1].Text.isEmpty())
        return false;
    QChar c = Champ[1].Text[0];
    if (c >= u'a' && c <= u'z')
        c = QChar(char16_t(c.unicode() - u'a' + u'A'));
    return c == u'V';
}

// Cycles sNone → sBorne → sCable → sVueArmoire → sNone; any other special kind stays unchanged.
void TSymbole::ChangerSpecialKT()
{
    switch (Divers.Special) {
    case sNone:
        Divers.Special = sBorne;
        break;
    case sBorne:
        Divers.Special = sCable;
        break;
    case sCable:
        Divers.Special = sVueArmoire;
        break;
    case sVueArmoire:
        Divers.Special = sNone;
        break;
    default:
        break;
    }
}

// ---- terminals -------------------------------------------------------------------------

bool TSymbole::IsBorneH() const
{
    // Horizontal means exactly two pins with the same Y; a null pin makes the answer false.
    if (!IsBorne() || LBr.Count() != 2)
        return false;
    const TBroche* a = LBr.Broche(0);
    const TBroche* b = LBr.Broche(1);
    return a && b && a->Pos.Y == b->Pos.Y;
}

bool TSymbole::IsBorneV() const
{
    if (!IsBorne() || LBr.Count() != 2)
        return false;
    const TBroche* a = LBr.Broche(0);
    const TBroche* b = LBr.Broche(1);
    return a && b && a->Pos.X == b->Pos.X;
}

// Accepts zero to four pins and writes their connection ends in list order. Outputs past Count,
// and those of null pins, are left untouched; an empty pin list still returns true.
bool TSymbole::IsBorne(TPoint& A1, TPoint& A2, TPoint& A3, TPoint& A4) const
{
    if (!IsBorne() || LBr.Count() > 4)
        return false;
    TPoint* cibles[4] = {&A1, &A2, &A3, &A4};
    for (int i = 0; i < LBr.Count(); ++i)
        if (const TBroche* b = LBr.Broche(i))
            *cibles[i] = b->Pos;
    return true;
}

// Exactly one kind among the four separators may occur, once or twice. "X1.5.2" gives '.', while
// "X1-5.2" and "X1" give false, and on false ASeparateur stays untouched.
bool TSymbole::IsBorne(QChar& ASeparateur) const
{
    const QString& t = Champ[1].Text;
    QChar trouve;
    int nombre = 0;
    for (QChar s : SeparateursUtiles) {
        const int n = CompterCaractere(s, t);
        if (n == 0)
            continue;
        if (nombre > 0)
            return false;  // two kinds of separator
        trouve = s;
        nombre = n;
    }
    if (nombre < 1 || nombre > 2)
        return false;
    ASeparateur = trouve;
    return true;
}

TErreurBorne TSymbole::IsBorne(TDesignBorne& ADesignBorne, TPays APays) const
{
    return APays == pFR ? IsBorneFR(ADesignBorne) : ebFR_ErreurAnalyse;
}

// The first entry of SeparateursBorne, from index 1 to 4, that occurs in the designation wins; 0
// means none of them occurs.
int TSymbole::SeparateurBorne_index() const
{
    for (int i = 1; i <= 4; ++i)
        if (Champ[1].Text.contains(SeparateursBorne[size_t(i)]))
            return i;
    return 0;
}

QString TSymbole::SeparateurBorne_string() const
{
    const int i = SeparateurBorne_index();
    return i == 0 ? QString() : QString(SeparateursBorne[size_t(i)]);
}

// Separateur is recorded before any check, so it is set even when an error is returned. In '#'
// mode no separator may occur and the designation is split into prefix and number; because the
// number is rewritten by QString::number, "X007" yields Borne "7".
TErreurBorne TSymbole::IsBorneFR(QChar ASeparateur, TDesignBorne& ADesignBorne) const
{
    const QString& t = Champ[1].Text;
    ADesignBorne.Separateur = QString(ASeparateur);
    if (ASeparateur == u'#') {
        for (QChar s : SeparateursUtiles)
            if (t.contains(s))
                return ebFR_ErreurAnalyse;
        QString prefixe;
        int numero = 0;
        if (!SeparerNomNumero(t, prefixe, numero))
            return ebFR_ErreurAnalyse;
        if (numero < 0)
            return ebFR_NumBorneNegatif;
        ADesignBorne.Bornier = prefixe;
        ADesignBorne.Borne = QString::number(numero);
        ADesignBorne.Etage = 1;
        ADesignBorne.Ecriture = enb_Simple;
        return ebFR_OK;
    }

    // With one separator, "X1.5" gives block "X1", terminal "5" and level 1; with two, "X1.5.2"
    // adds level 2.
    const int c = CompterCaractere(ASeparateur, t);
    if (c == 0)
        return ebFR_PasSepara;
    if (c >= 3)
        return ebFR_TropSeparaIden;
    // A trailing separator adds no empty part.
    const QStringList parts = Champs(t, ASeparateur);
    // Ecriture is set before the parts are checked, so a failed parse still reports which form it
    // tried.
    if (c == 1) {
        ADesignBorne.Ecriture = enb_Simple;
        if (parts.size() < 2)
            return ebFR_PasNumBorne;
        if (parts[0].isEmpty())
            return ebFR_PasNom;
        if (parts[1].isEmpty())
            return ebFR_PasNumBorne;
        ADesignBorne.Bornier = parts[0];
        ADesignBorne.Borne = parts[1];
        ADesignBorne.Etage = 1;
        return ebFR_OK;
    }
    ADesignBorne.Ecriture = enb_AvecEtage;
    // "X1.5." has two separators but only two parts, so it falls here as an analysis error.
    if (parts.size() != 3)
        return ebFR_ErreurAnalyse;
    if (parts[0].isEmpty())
        return ebFR_PasNom;
    if (parts[1].isEmpty())
        return ebFR_PasNumBorne;
    if (parts[2].isEmpty())
        return ebFR_PasNumEtage;
    ADesignBorne.Bornier = parts[0];
    ADesignBorne.Borne = parts[1];
    int etage = 0;
    // The level must be an integer from 1 to 4: "X1.5.7" gives ebFR_EtageNonValide.
    if (!TryStrToInt(parts[2], etage) || etage < 1 || etage > 4)
        return ebFR_EtageNonValide;
    ADesignBorne.Etage = etage;
    return ebFR_OK;
}

TErreurBorne TSymbole::IsBorneFR(TDesignBorne& ADesignBorne) const
{
    QChar separateur;
    if (!IsBorne() || !IsBorne(separateur))
        return ebFR_ErreurAnalyse;
    return IsBorneFR(separateur, ADesignBorne);
}

void TSymbole::RenommerBorne(TTypeIncrement AIncNomBornier, TTypeIncrement AIncNumBorne)
{
    // The separator comes from SeparateurBorne_index; when none of entries 1 to 4 occurs, entry 0
    // is used. A designation that does not parse leaves the name unchanged.
    const QChar sep = SeparateursBorne[size_t(SeparateurBorne_index())];
    TDesignBorne d;
    if (IsBorneFR(sep, d) != ebFR_OK)
        return;
    try {
        QString bornier = d.Bornier;
        if (sep == u'#')
            bornier = IncrementerLettreBornier(bornier, AIncNomBornier);
        else if (AIncNomBornier == tiInc)
            bornier = IncrementerNumero(bornier);
        else if (AIncNomBornier == tiDec)
            bornier = DecrementerNumero(bornier);

        QString borne = d.Borne;
        // Any value other than tiRien and tiInc decrements. The new number is widened back to the
        // old text's length with CompleterAGauche.
        if (AIncNumBorne != tiRien) {
            borne = AIncNumBorne == tiInc ? IncrementerNumero(borne) : DecrementerNumero(borne);
            borne = CompleterAGauche(borne, int(d.Borne.size()));
        }
        QString t = bornier + TexteSeparateurBorne(sep) + borne;
        // The level is written back, so that renumbering loses nothing.
        if (d.Ecriture == enb_AvecEtage)
            t += TexteSeparateurBorne(sep) + QString::number(d.Etage);
        Champ[1].Text = t;
    } catch (const EIntOverflow&) {
        // A number at the end of the integers cannot move: the name stays.
    }
}

// ---- designator prefix and filters ----------------------------------------------------

bool TSymbole::AbrFiltreValide(QString& Abr) const
{
    if (IsBorne())
        return false;
    const QString& t = Champ[1].Text;
    QString prefixe;
    int numero = 0;
    if (SeparerNomNumero(t, prefixe, numero)) {
        Abr = prefixe;
        return !TexteVide(prefixe);
    }
    Abr = t;
    return !TexteVide(t) && !EstEntier(t);
}

// For a terminal the result is its block name. With AUseSeparateurBorne only ASeparateurBorne is
// tried; otherwise the four separators are tried in order and the first that parses wins. For
// other symbols a digit-free text is taken whole, and a leading '-' on a text longer than two
// characters is kept before the prefix, as in "-R5".
bool TSymbole::AbrUserFR(QString& AbrUser, bool AUseSeparateurBorne, QChar ASeparateurBorne) const
{
    if (IsBorne()) {
        TDesignBorne d;
        if (AUseSeparateurBorne) {
            if (IsBorneFR(ASeparateurBorne, d) != ebFR_OK)
                return false;
        } else {
            bool trouve = false;
            for (QChar s : SeparateursUtiles)
                if (IsBorneFR(s, d) == ebFR_OK) {
                    trouve = true;
                    break;
                }
            if (!trouve)
                return false;
        }
        AbrUser = d.Bornier;
        return true;
    }

    QString t = Champ[1].Text;
    if (t.isEmpty())
        return false;
    if (CompterChiffres(t) == 0) {
        AbrUser = t;
        return true;
    }
    QString avant;
    if (t.size() > 2 && t[0] == u'-') {
        avant = QStringLiteral("-");
        t.remove(0, 1);
    }
    QString prefixe;
    int numero = 0;
    if (!SeparerNomNumero(t, prefixe, numero))
        return false;
    AbrUser = avant + prefixe;
    return true;
}

bool TSymbole::AbrUserFRDansFiltre(const QStringList& AFiltre, QChar ASeparateurBorne) const
{
    QString abr;
    // An empty filter never matches; the prefix is looked up in the filter without regard to case.
    if (AFiltre.isEmpty() || !AbrUserFR(abr, true, ASeparateurBorne))
        return false;
    return AFiltre.contains(abr, Qt::CaseInsensitive);
}

// Needs a matching block name, a parsed terminal and an integer terminal number inside the
// inclusive range. With block "X1", a range of 1 to 10 and designation "X1.5", the result is true.
bool TSymbole::DansFiltre(const QString& ANomBornier, QChar ASeparateurBorne, int ABorneMin, int ABorneMax) const
{
    QString abr;
    if (!AbrUserFR(abr, true, ASeparateurBorne) || !SameText(abr, ANomBornier))
        return false;
    TDesignBorne d;
    if (IsBorneFR(ASeparateurBorne, d) != ebFR_OK)
        return false;
    int numero = 0;
    if (!TryStrToInt(d.Borne, numero))
        return false;
    return ABorneMin <= numero && numero <= ABorneMax;
}

bool TSymbole::DansFiltre(const QStringList& SLFiltreOUI, const QStringList& SLFiltreSauf) const
{
    QString abr;
    // With the flag false, the separator passed is ignored and the four separators are tried.
    if (!AbrUserFR(abr, false, SeparateursBorne[0]))
        return false;
    const bool oui = SLFiltreOUI.contains(abr, Qt::CaseInsensitive);
    const bool sauf = SLFiltreSauf.contains(Champ[1].Text, Qt::CaseInsensitive);
    return oui != sauf;
}

// ---- names and export lines ---------------------------------------------------------------

QString TSymbole::ComposerNom(int AIndice, const TOptionCNom& ACNom) const
{
    return ComposerNomIndice(Divers.Designator, AIndice, ACNom);
}

// Ten fields: the texts of fields 1 to 4, the origin X and Y, then the visibility of the same four
// fields.
QString TSymbole::TexteTransfertMK() const
{
    QString t;
    for (int i = 1; i <= 4; ++i)
        t += ChampTexteSur(Champ[i].Text);
    t += ChampEntier(Origine.X) + ChampEntier(Origine.Y);
    for (int i = 1; i <= 4; ++i)
        t += ChampBool(Champ[i].Visible);
    return t;
}

QString TSymbole::TexteBrocheTransfertMK(const TBroche& B) const
{
    return ChampTexteSur(Champ[1].Text) + ChampTexteSur(B.Num) + ChampEntier(int(B.Genre)) + ChampTexteSur(B.Nom);
}

QString TSymbole::TexteTransfertCalay(bool EmpCMS) const
{
    // Tab-separated: field 2, field 1, then field 4 for a surface-mount footprint or field 3
    // otherwise.
    return Champ[2].Text + u'\t' + Champ[1].Text + u'\t' + (EmpCMS ? Champ[4].Text : Champ[3].Text);
}

// Pins are matched to pads through NumI, and pads to pins through the exact text of
// QString::number. So pin "01" finds pad 1 in the first loop, yet pad 1 reports no pin in the
// second. The result is true only when neither loop adds a line.
bool TSymbole::EmpreinteValide(const TComposant& C, QStringList& SLResult) const
{
    SLResult.clear();
    for (int i = 0; i < LBr.Count(); ++i) {
        const TBroche* b = LBr.Broche(i);
        if (b && !C.PastilleExiste(b->NumI()))
            SLResult.append(QStringLiteral("Avertissement: Broche n° ") + b->Num
                            + QStringLiteral(".Cette broche n'a pas de pastille de même numéro"));
    }
    for (int i = 0; i < C.LPa.Count(); ++i) {
        const TPastille* p = C.GetPastille(i);
        if (!p)
            continue;
        const QString numero = QString::number(p->Numero);
        if (!BrocheExiste(numero))
            SLResult.append(QStringLiteral("Information: Pastille ") + numero
                            + QStringLiteral(".Cette pastille n'a pas de broche de même numéro"));
    }
    return SLResult.isEmpty();
}

// Indexes 0–7 read fields 1–8 and 8–10 the constructor reference. Index 11 joins the class and
// code of product entries 1 to 3 when grouping by symbol, or of entry 1 alone otherwise; any other
// index gives the empty text.
QString TSymbole::Quantite(int AIndexQte, TModeGroupement AModeGroupement) const
{
    if (AIndexQte >= 0 && AIndexQte <= 7)
        return Champ[AIndexQte + 1].Text;
    switch (AIndexQte) {
    case 8:
        return RefConstr().Nom;
    case 9:
        return RefConstr().Ref1;
    case 10:
        return RefConstr().Ref2;
    case 11: {
        const int n = AModeGroupement == mgSymbole ? 3 : 1;
        QString t;
        for (int i = 1; i <= n; ++i)
            t += ProduitData()[i].Classe + ProduitData()[i].Code;
        return t;
    }
    default:
        return QString();
    }
}
