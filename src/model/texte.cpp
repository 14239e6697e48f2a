/*
 * Reads, writes and edits single-line texts and runs list-wide operations on them; it also holds
 * the title-block captions, the remembered texts and the duration text. A record line is split
 * into fields by ChampsLigne, and Lire parses every field into locals before it stores any of
 * them. EcrireFichier writes the same field order back, passing texts through the safe-field
 * helpers. TListTexte walks its entries, skips null ones and hands each text to the TTexte method
 * of the same name. Two pieces of state are shared: the global TextesMemorises array, which
 * ChargerTextesMemorises fills and SauverTextesMemorises writes, and a per-thread cache of
 * recently read font names.
 */
#include "model/texte.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/geometrie.h"
#include "foundation/inifile.h"
#include "foundation/nombres.h"
#include "foundation/textes.h"
#include "foundation/textesrecents.h"
#include "foundation/version.h"
#include "model/champsligne.h"
#include "model/policeabsente.h"

#include <QFileInfo>

#include <array>
#include <memory>
#include <utility>

namespace {

const QString Virgule = QStringLiteral(", ");
const QChar Guillemet = u'"';

/// Angles are stored as read; their sums are taken in 64 bits so that an odd
/// angle from a file cannot overflow, and the result always fits.
int AngleModulo360(int64_t angle)
{
    // The C++ remainder keeps the sign of the dividend, so callers add 360 before the call to get
    // a result in 0..359 for ordinary angles; the result always lies within -359..359.
    return int(angle % 360);
}

/// Stable sort of a list by a key of each entry; null entries come first.
template <class T, class F>
void TrierParCle(TListObjet& liste, F comparer)
{
    // Returns an int three-way result, as Sort expects. When a is null and b is not, it gives 0 -
    // 1 = -1, so the null entry sorts first; two nulls give 0.
    liste.Sort([&](const TAncetre* a, const TAncetre* b) {
        if (!a || !b)
            return (a ? 1 : 0) - (b ? 1 : 0);
        return comparer(TranstypageVerifie<T>(*a), TranstypageVerifie<T>(*b));
    });
}

template <class N>
int Comparer(N a, N b)
{
    // A three-way comparison for any ordered type; the sort keys Pos.Y, Folio and the attribute
    // enum all go through it.
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// ---- Attribute and font fields ------------------------------------------------

QString NomAttributTexte(TAttributTexte AValeur)
{
    switch (AValeur) {
    case atVisible:
        return QStringLiteral("Visible");
    case atInvisible_E:
        return QStringLiteral("Invisible [Encadré]");
    case atInvisible_G:
        return QStringLiteral("Invisible [Grisé]");
    case atInvisible_C:
        return QStringLiteral("Invisible [Caché]");
    }
    // A value read from a file outside the four named ones reaches this line and shows as an empty
    // name.
    return QString();
}

namespace {

/// The font name read, sharing the string of the same name read just before
/// when there is one: a document names a few fonts hundreds of thousands of
/// times (each field, pin name and number of every symbol). The last few
/// names are remembered, per thread.
QString NomPoliceLu(const QString& ANom)
{
    // Each thread keeps its own cache of the last eight names, so no locking is needed between
    // threads that load at the same time.
    thread_local TTextesRecents<8> recents;
    return recents.Partager(ANom);
}

}  // namespace

// Takes five consecutive fields. Lire passes debut 6, so the font occupies fields 6 to 10 and
// IndexChamp follows at field 11.
TPolice LirePoliceChamps(const TListeChamps& AChamps, qsizetype debut)
{
    TPolice p;
    p.Nom = NomPoliceLu(AChamps[debut]);
    p.Haut = AChamps.Entier(debut + 1);
    p.Angle = AChamps.Entier(debut + 2);
    p.Color = AChamps.Entier(debut + 3);
    // The same rule as TexteEnPolice: only the four style bits mean something.
    p.Style = TFontStyles(AChamps.Entier(debut + 4) & 0x0F);
    return p;
}

QString PoliceEnTexteSur(const TPolice& APolice)
{
    // When the name is already a valid field, the font is written as is and no copy is made;
    // otherwise only a copy's name is made safe, and the caller's font is left untouched.
    if (TexteChampValide(APolice.Nom))
        return PoliceEnTexte(APolice);
    TPolice p = APolice;
    p.Nom = TexteChampSur(p.Nom);
    return PoliceEnTexte(p);
}

// ---- TCustomTexte ---------------------------------------------------------------

void TCustomTexte::Assign(const TAncetre& Source)
{
    const TCustomTexte& s = TranstypageVerifie<TCustomTexte>(Source);
    // The base part is copied first, then the three members this class adds.
    TCustomPF::Assign(s);
    Police = s.Police;
    AlignH = s.AlignH;
    Attribut = s.Attribut;
}

QString TCustomTexte::TexteAttribut() const
{
    // For example "Attribut: Invisible [Grisé], ID: K1".
    return QStringLiteral("Attribut: ") + NomAttributTexte(Attribut.Valeur) + Virgule + QStringLiteral("ID: ")
           + Attribut.ID;
}

void TCustomTexte::AddPolice(QStringList& AListePolice) const
{
    AjouterSansDoublon(AListePolice, Police.Nom);
}

void TCustomTexte::RemplacerPoliceAbs(const QString& ANewPolice)
{
    // The name is replaced only for a missing font; every other font field is kept.
    if (!PoliceInstallee(Police.Nom))
        Police.Nom = ANewPolice;
}

int TCustomTexte::LargeurLigne(const QString& ALigne) const
{
    // LargeurTextePolice fills a point, and only its X, the width, is used.
    TPoint taille;
    LargeurTextePolice(ALigne, Police, taille);
    return taille.X;
}

// ---- TTexte -------------------------------------------------------------------

TTexte::TTexte(int AFolio) : TCustomTexte(AFolio)
{
    // The distributor's name is the default text; the default font is then set to height 400.
    Text[0] = NomEditeur();
    Police = PoliceDefaut;
    Police.Haut = 400;
}

TTexte::TTexte(int AFolio, TPoint APos, const QString& AText0, const QString& AText1, int AAlign,
               const TPolice& APolice)
    : TCustomTexte(AFolio)
{
    Pos = APos;
    Text = {AText0, AText1};
    AlignH = AAlign;
    Police = APolice;
}

TTexte::TTexte(const QString& LigneFichier) : TTexte(0)
{
    // The delegating constructor sets the defaults first. If Lire throws, the exception leaves the
    // constructor and no text is created.
    Lire(LigneFichier);
}

void TTexte::Lire(const QString& ALigneFichier)
{
    // Field layout: 0 X, 1 Y, 2 and 3 the texts, 4 folio, 5 alignment, 6 to 10 font, 11
    // IndexChamp, 12 nature, 13 and 14 terminal data (never read), 15 attribute, 16 ID, 17 the
    // trailing 0.
    const TListeChamps f = ChampsLigne(ALigneFichier);
    // Everything is read before anything is kept, so a bad line leaves the
    // text as it was.
    const TPoint pos(f.Entier(0), f.Entier(1));
    const QString t0 = f[2];
    const QString t1 = f[3];
    const int folio = f.Entier(4);
    const int align = f.Entier(5);
    const TPolice police = LirePoliceChamps(f, 6);
    const int index = f.Entier(11);
    // Only the low byte counts: a stored 257 gives 257 & 0xFF = 1, which is noBZ_TexteInvisible.
    const auto nature = TNatureObjet(f.Entier(12) & 0xFF);
    TRecordAttributTexte attribut;
    // The test needs field 17, the trailing 0, to be present. A 17-field line therefore still has
    // its fields 15 and 16 ignored, and the text reads as visible with an empty ID.
    if (f.Count() >= 18) {
        attribut.Valeur = TAttributTexte(f.Entier(15));
        attribut.ID = f[16];
    }

    Pos = pos;
    Text = {t0, t1};
    // The folio goes through SetFolio, not a direct field write, like every other folio change.
    SetFolio(folio);
    AlignH = align;
    Police = police;
    IndexChamp = index;
    NatureObjet = nature;
    Borne_NU = TBorne_NU();
    Attribut = attribut;
}

QString TTexte::EcrireFichier() const
{
    // PointEnTexte supplies the two position fields. The closing ChampEntier(0) is field 17, and
    // it is what makes Lire accept the attribute and ID on reading back.
    return PointEnTexte(Pos) + ChampTexteSur(Text[0]) + ChampTexteSur(Text[1]) + ChampEntier(Folio())
           + ChampEntier(AlignH) + PoliceEnTexteSur(Police) + ChampEntier(IndexChamp) + ChampEntier(NatureObjet)
           + ChampEntier(Borne_NU.Dessin_NU) + ChampTexteSur(Borne_NU.InfoSurFil_NU) + ChampEntier(Attribut.Valeur)
           + ChampTexteSur(Attribut.ID) + ChampEntier(0);
}

void TTexte::Assign(const TAncetre& Source)
{
    const TTexte& s = TranstypageVerifie<TTexte>(Source);
    // Runs the base Assign, which copies the folio, position, font, alignment and attribute, then
    // copies the texts, field index, nature and terminal data.
    TCustomTexte::Assign(s);
    Text = s.Text;
    IndexChamp = s.IndexChamp;
    NatureObjet = s.NatureObjet;
    Borne_NU = s.Borne_NU;
}

TTexte* TTexte::Dupliquer() const
{
    // The unique_ptr frees the new text if Assign throws; release hands ownership to the caller
    // only once the copy is complete.
    auto t = std::make_unique<TTexte>(0);
    t->Assign(*this);
    return t.release();
}

void TTexte::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    TCustomPF::Agrandir(Coef, Plus, AdirHV);
    // The font height is scaled with the same coefficient and direction as the position, so the
    // text keeps its size relative to the drawing.
    EchelleCoordonnee(Police.Haut, Plus, Coef);
}

void TTexte::Tourner(TPoint Paxe, int Angle)
{
    TCustomPF::Tourner(Paxe, Angle);
    // The text turns against the turn: font angle 0 and a turn of 90 give (0 - 90 + 360) % 360 =
    // 270. The added 360 keeps the result non-negative whenever the turn is at most the angle plus
    // 360.
    Police.Angle = AngleModulo360(int64_t(Police.Angle) - Angle + 360);
}

void TTexte::Tourner45()
{
    // Adding 315 is the same as subtracting 45 modulo 360: angle 0 becomes 315 and angle 90
    // becomes 45. The position does not move.
    Police.Angle = AngleModulo360(int64_t(Police.Angle) + 315);
}

bool TTexte::IsVide() const
{
    return TexteVide(Text[0]);
}

void TTexte::PermuterTexte(TTexte& T)
{
    // Only the two texts change hands; font, position, field index and attribute stay with their
    // own objects.
    std::swap(Text[0], T.Text[0]);
    std::swap(Text[1], T.Text[1]);
}

void TTexte::ModifierPolice(const TPolice& ANewPolice, int ANewAlign)
{
    Police = ANewPolice;
    AlignH = ANewAlign;
}

void TTexte::ModifierPolice_Nom_Align(const TPolice& ANewPolice, int ANewAlign)
{
    // Of the new font only the name is taken; height, angle, colour and style keep their values.
    Police.Nom = ANewPolice.Nom;
    AlignH = ANewAlign;
}

void TTexte::ModifierPolice_Autre(const TPolice& ANewPolice)
{
    // Everything but the name is copied, which complements ModifierPolice_Nom_Align.
    Police.Haut = ANewPolice.Haut;
    Police.Angle = ANewPolice.Angle;
    Police.Color = ANewPolice.Color;
    Police.Style = ANewPolice.Style;
}

int TTexte::TailleX() const
{
    // Only Text[0] is measured; the title-block variant in Text[1] never affects the size.
    return LargeurLigne(Text[0]);
}

void TTexte::CalculerTaille(TTaille& Taille) const
{
    const int w = TailleX();
    // Integer halving rounds down: for w = 41, demi is 20. A centred text at X = 100 then spans 80
    // to 121.
    const int demi = w / 2;
    // Only an angle of exactly 90 takes the vertical box; 45, 180 or 270 get the horizontal box
    // below.
    if (Police.Angle == 90) {
        switch (AlignH) {
        case AlignGauche:
            Taille.Ymin = SubChk(Pos.Y, w);
            break;
        case AlignDroite:
            Taille.Ymin = Pos.Y;
            break;
        case AlignCentre:
            Taille.Ymin = SubChk(Pos.Y, demi);
            break;
        default:
            break;
        }
        // Ymax is derived from Ymin, so with an unknown alignment it builds on the caller's Ymin.
        Taille.Ymax = AddChk(Taille.Ymin, w);
        Taille.Xmin = Pos.X;
        Taille.Xmax = AddChk(Pos.X, Police.Haut);
        return;
    }
    switch (AlignH) {
    case AlignGauche:
        Taille.Xmin = Pos.X;
        break;
    case AlignDroite:
        Taille.Xmin = SubChk(Pos.X, w);
        break;
    case AlignCentre:
        Taille.Xmin = SubChk(Pos.X, demi);
        break;
    default:
        break;
    }
    // Example: left-aligned at (100, 50), width 40, Haut 400 gives X 100 to 140 and Y 50 to 450.
    Taille.Xmax = AddChk(Taille.Xmin, w);
    Taille.Ymin = Pos.Y;
    Taille.Ymax = AddChk(Pos.Y, Police.Haut);
}

QString TTexte::TexteChamp(const QString& ATexteFolio, TSoft ASoft) const
{
    const auto entreAccolades = [](const QString& s) { return u'{' + s + u'}'; };
    // An ordinary text has IndexChamp -1, so under QV it gives "{Folio: Nom du folio " +
    // ATexteFolio + "}". Indexes 42 to 999 reach the throw.
    if (ASoft == TSoft::QV) {
        if (IndexChamp > 999 || IndexChamp < 0)
            return entreAccolades(QStringLiteral("Folio: Nom du folio ") + ATexteFolio);
        if (IndexChamp >= int(NomsChampsCartouche().size()))
            throw ERangeError();
        return entreAccolades(NomsChampsCartouche()[std::size_t(IndexChamp)]);
    }
    if (ASoft == TSoft::DV) {
        // DV has no fallback for negatives, so an ordinary text (IndexChamp -1) raises ERangeError
        // here.
        if (IndexChamp < 0 || IndexChamp >= int(NomsChampsCartoucheFeuille().size()))
            throw ERangeError();
        return entreAccolades(NomsChampsCartoucheFeuille()[std::size_t(IndexChamp)]);
    }
    return QString();
}

QString TTexte::TexteInfo(const QString& ATexteFolio) const
{
    // Text[1] is added, quoted and after a space, only when it is not empty; the attribute and the
    // bracketed position always close the line.
    QString s = ATexteFolio + Virgule + DescriptionPolice(Police) + Virgule + NomAlignement(AlignH) + Virgule
                + QStringLiteral("Ch=") + QString::number(IndexChamp) + Virgule + Guillemet + Text[0] + Guillemet;
    if (!Text[1].isEmpty())
        s += u' ' + Guillemet + Text[1] + Guillemet;
    return s + Virgule + TexteAttribut() + Virgule + PointEnTexteCrochets(Pos);
}

// ---- TListTexte ---------------------------------------------------------------

void TListTexte::ConvertirTexteEnCartouche(int AFolio)
{
    // Texts already flagged with another nature, such as invisible ones, keep their Text[1].
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i); t && t->Folio() == AFolio && t->NatureObjet == noNone)
            t->ConvertirEnCartouche();
}

void TListTexte::CopierT0DansT1()
{
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i))
            t->CopierT0DansT1();
}

void TListTexte::ViderT1()
{
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i))
            t->ViderT1();
}

int TListTexte::NbObjet(int AFolio, TNatureObjet ANatureObjet) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TTexte* t = Texte(i); t && t->Folio() == AFolio && t->NatureObjet == ANatureObjet)
            ++n;
    return n;
}

void TListTexte::FreeDelete(TNatureObjet ANatureObjet)
{
    // Walks backwards, so removing entry i leaves the indexes of the entries still to visit
    // unchanged.
    for (int i = Count() - 1; i >= 0; --i)
        if (const TTexte* t = Texte(i); t && t->NatureObjet == ANatureObjet)
            TListObjet::FreeDelete(i);
}

int TListTexte::NbChampDateActualisable() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TTexte* t = Texte(i); t && t->IndexChamp >= 18 && t->IndexChamp <= 20)
            ++n;
    return n;
}

int TListTexte::NbChampDateDeCreation() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TTexte* t = Texte(i); t && t->IndexChamp >= 14 && t->IndexChamp <= 16)
            ++n;
    return n;
}

int TListTexte::NbID(const TSetFolio& ASetFolio, const QString& AID) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TTexte* t = Texte(i); t && FolioMembreDuSet(t->Folio(), ASetFolio) && t->HasID(AID))
            ++n;
    return n;
}

TTexte* TListTexte::NumeroPresent(int ANumero) const
{
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i); t && EstEntier(t->Text[0]) && StrToInt(t->Text[0]) == ANumero)
            return t;
    return nullptr;
}

void TListTexte::SelectionnerAttribut(int ASelection, TAttributTexte AAttribut, const QString& AID,
                                      TListObjet& LCible) const
{
    // Any selection other than 1 or 2 adds nothing to LCible.
    if (ASelection != 1 && ASelection != 2)
        return;
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i))
            if ((ASelection == 1 && t->Attribut.Valeur == AAttribut) || (ASelection == 2 && t->HasID(AID)))
                LCible.Add(t);
}

void TListTexte::ModifierAttribut(int ASelection, TAttributTexte ANewAttribut, const QString& ANewID)
{
    // Unlike SelectionnerAttribut there is no early exit: another selection walks the whole list
    // and changes nothing.
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i)) {
            if (ASelection == 1)
                t->Attribut.Valeur = ANewAttribut;
            else if (ASelection == 2)
                t->Attribut.ID = ANewID;
        }
}

void TListTexte::ModifierPolice(const TPolice& ANewPolice, int ANewAlign)
{
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i))
            t->ModifierPolice(ANewPolice, ANewAlign);
}

void TListTexte::ModifierPolice_Nom_Align(const TPolice& ANewPolice, int ANewAlign)
{
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i))
            t->ModifierPolice_Nom_Align(ANewPolice, ANewAlign);
}

void TListTexte::ModifierPolice_Autre(const TPolice& ANewPolice)
{
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i))
            t->ModifierPolice_Autre(ANewPolice);
}

void TListTexte::ModifierCouleur(TColor ANewColor)
{
    // Only the colour is set; the name, height, angle and style are kept.
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i))
            t->Police.Color = ANewColor;
}

void TListTexte::ModifierInvisible(bool AInvisible)
{
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i))
            t->ModifierInvisible(AInvisible);
}

void TListTexte::AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TTexte* t = Texte(i); t && FolioMembreDuSet(t->Folio(), ASetFolio))
            t->AddPolice(AListePolice);
}

void TListTexte::RemplacerPoliceAbs(const QString& ANewPolice)
{
    for (int i = 0; i < Count(); ++i)
        if (TTexte* t = Texte(i))
            t->RemplacerPoliceAbs(ANewPolice);
}

void TListTexte::VerifierPoliceAbs() const
{
    // Each missing font is recorded in the global ListePoliceAbsente with the kind "Texte", the
    // shown text, the font name, the folio and the position.
    for (int i = 0; i < Count(); ++i)
        if (const TTexte* t = Texte(i); t && PoliceNonInstallee(t->Police.Nom))
            ListePoliceAbsente.AddPoliceAbsente(t, QStringLiteral("Texte"), t->Text[0], t->Police.Nom, t->Folio(),
                                                t->Pos);
}

void TListTexte::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // ACode 1 to 8 selects the key; any other code leaves the order as it is.
    switch (ACode) {
    case 1:
        TrierParCle<TTexte>(*this, [](const TTexte& a, const TTexte& b) { return Comparer(a.Pos.Y, b.Pos.Y); });
        break;
    case 2:
        TrierParCle<TTexte>(*this, [](const TTexte& a, const TTexte& b) {
            return CompareTextSansCasse(a.Text[0], b.Text[0]);
        });
        break;
    case 3:
        TrierParCle<TTexte>(*this, [](const TTexte& a, const TTexte& b) {
            return CompareTextSansCasse(a.Text[1], b.Text[1]);
        });
        break;
    case 4:
        TrierParCle<TTexte>(*this, [](const TTexte& a, const TTexte& b) {
            return ComparerNomsNumerotes(a.Text[0], b.Text[0]);
        });
        break;
    case 5:
        TrierParCle<TTexte>(*this, [](const TTexte& a, const TTexte& b) { return Comparer(a.Folio(), b.Folio()); });
        break;
    case 6:
        TrierParCle<TTexte>(*this, [](const TTexte& a, const TTexte& b) {
            return CompareTextSansCasse(a.Police.Nom, b.Police.Nom);
        });
        break;
    case 7:
        TrierParCle<TTexte>(*this, [](const TTexte& a, const TTexte& b) {
            return Comparer(a.Attribut.Valeur, b.Attribut.Valeur);
        });
        break;
    case 8:
        TrierParCle<TTexte>(*this, [](const TTexte& a, const TTexte& b) {
            return CompareTextSansCasse(a.Attribut.ID, b.Attribut.ID);
        });
        break;
    default:
        break;
    }
}

// ---- Title-block fields ---------------------------------------------------------

const std::array<QString, 42>& NomsChampsCartouche()
{
    // IndexChamp indexes this table and is stored in record lines, so moving an entry changes the
    // meaning of every saved field.
    static const std::array<QString, 42> noms{
        QStringLiteral("Folio: Numéro de folio"),
        QStringLiteral("Folio: Numéro de folio (sur 2 chiffres)"),
        QStringLiteral("Folio: Numéro de folio (sur 3 chiffres)"),
        QStringLiteral("Folio: Nombre de folios"),
        QStringLiteral("Folio: Nombre de folios (sur 2 chiffres)"),
        QStringLiteral("Folio: Nombre de folios (sur 3 chiffres)"),
        QStringLiteral("Folio: Nom du folio"),
        QStringLiteral("Date: Date du jour ( jj/mm/aaaa )"),
        QStringLiteral("Date: Date du jour ( mm/aaaa )"),
        QStringLiteral("Date: Date du jour ( aaaa )"),
        QStringLiteral("Heure: Heure ( hhmm )"),
        QStringLiteral("Fichier: Nom complet + Chemin"),
        QStringLiteral("Fichier: Nom avec extension"),
        QStringLiteral("Fichier: Nom sans extension"),
        QStringLiteral("Date: Date de création ( jj/mm/aaaa )"),
        QStringLiteral("Date: Date de création ( mm/aaaa )"),
        QStringLiteral("Date: Date de création ( aaaa )"),
        QStringLiteral("Compteur: Temps passé sur le schéma"),
        QStringLiteral("Date de révision ( jj/mm/aaaa )"),
        QStringLiteral("Date de révision ( mm/aaaa )"),
        QStringLiteral("Date de révision ( aaaa )"),
        QStringLiteral("Matériel connecté, via un bornier"),
        QStringLiteral("Dernière révision: Numéro"),
        QStringLiteral("Dernière révision: Numéro (sur 2 chiffres )"),
        QStringLiteral("Dernière révision: Date"),
        QStringLiteral("Dernière révision: Auteur"),
        QStringLiteral("Dernière révision: Objet"),
        QStringLiteral("Folio suivant: Numéro de folio"),
        QStringLiteral("Folio suivant: Numéro de folio (sur 2 chiffres)"),
        QStringLiteral("Folio suivant: Numéro de folio (sur 3 chiffres)"),
        QStringLiteral("Folio suivant: Nom du folio"),
        QStringLiteral("Folio précédent: Numéro de folio"),
        QStringLiteral("Folio précédent: Numéro de folio (sur 2 chiffres)"),
        QStringLiteral("Folio précédent: Numéro de folio (sur 3 chiffres)"),
        QStringLiteral("Folio précédent: Nom du folio"),
        QStringLiteral("Folio: Dessiner par"),
        QStringLiteral("Folio: Vérifier par"),
        QStringLiteral("Folio: Approuver par"),
        QStringLiteral("Folio: Dimensions (Format)"),
        QStringLiteral("Folio: Dimensions (X x Y mm)"),
        QStringLiteral("Folio: Numéro du premier folio"),
        QStringLiteral("Folio: Numéro du dernier folio"),
    };
    return noms;
}

const std::array<QString, 21>& NomsChampsCartoucheFeuille()
{
    // Built once, on the first call. Entries 0 to 6 use sheet wording; entries 7 to 20 are copied
    // from NomsChampsCartouche, from the date of the day up to the revision dates.
    static const std::array<QString, 21> noms = [] {
        std::array<QString, 21> n{
            QStringLiteral("Feuille: Numéro de feuille"),
            QStringLiteral("Feuille: Numéro de feuille (sur 2 chiffres)"),
            QStringLiteral("Feuille: Numéro de feuille (sur 3 chiffres)"),
            QStringLiteral("Feuille: Nombre de feuilles"),
            QStringLiteral("Feuille: Nombre de feuilles (sur 2 chiffres)"),
            QStringLiteral("Feuille: Nombre de feuilles (sur 3 chiffres)"),
            QStringLiteral("Feuille: Nom de la feuille"),
        };
        for (std::size_t i = 7; i < n.size(); ++i)
            n[i] = NomsChampsCartouche()[i];
        return n;
    }();
    return noms;
}

// ---- Remembered texts -----------------------------------------------------------

std::array<QString, 15> TextesMemorises;

void MemoriserTexte(const QString& AText)
{
    // A text already present, even in another case, returns here: it neither moves to the front
    // nor changes its stored spelling.
    for (const QString& t : TextesMemorises)
        if (SameText(t, AText))
            return;
    // Shifts from the end down to index 1, so entry 14 is dropped; the test i > 0 also keeps the
    // unsigned index from wrapping.
    for (std::size_t i = TextesMemorises.size() - 1; i > 0; --i)
        TextesMemorises[i] = TextesMemorises[i - 1];
    TextesMemorises[0] = AText;
}

void SauverTextesMemorises(const QString& AFichierIni, const QString& ASection)
{
    // With deferred writing, the keys are written to the file only by UpdateFile at the end.
    TIniFile ini(AFichierIni, TEcritureIni::Differee);
    for (std::size_t i = 0; i < TextesMemorises.size(); ++i)
        if (!TextesMemorises[i].isEmpty())
            ini.WriteString(ASection, QStringLiteral("tmt") + QString::number(i), TextesMemorises[i]);
    ini.UpdateFile();
}

void ChargerTextesMemorises(const QString& AFichierIni, const QString& ASection)
{
    // A first run has no settings file yet: nothing to say about it.
    if (!QFileInfo(AFichierIni).isFile())
        return;
    const TIniFile ini(AFichierIni);
    // All 15 entries are overwritten, including those whose key is absent, which become empty.
    for (std::size_t i = 0; i < TextesMemorises.size(); ++i)
        TextesMemorises[i] = ini.ReadString(ASection, QStringLiteral("tmt") + QString::number(i), QString());
}

void RemplirComboTextesMemorises(QStringList& AItems)
{
    // Empty entries are skipped, so the combo lists the remembered texts most recent first, with
    // no gaps.
    for (const QString& t : TextesMemorises)
        if (!t.isEmpty())
            AItems.append(t);
}

QString TexteDuree(int ASecondes)
{
    // Hours have no upper bound: 90000 seconds gives "25h 0mn 0s", and 59 gives "0h 0mn 59s".
    return QString::number(ASecondes / 3600) + QStringLiteral("h ") + QString::number((ASecondes % 3600) / 60)
           + QStringLiteral("mn ") + QString::number(ASecondes % 60) + u's';
}
