// The symbol record (embedded in documents, blocks and the copy block) and the
// symbol library file.

#include "schematic/symbolefichier.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/inifile.h"
#include "foundation/nombres.h"
#include "foundation/sectionlue.h"
#include "foundation/stringlistfile.h"
#include "foundation/textesrecents.h"
#include "model/arc.h"
#include "model/champsligne.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/zonedessin.h"
#include "schematic/contact.h"
#include "schematic/minidessin.h"
#include "schematic/ostrune.h"
#include "schematic/porte.h"
#include "schematic/refcroise.h"
#include "schematic/symbole.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <memory>

namespace {

/// A text of the symbol read, sharing the string of an equal text read just
/// before: the symbols placed from one library repeat their library folder and
/// file, designator and simulation template.
QString TexteRepeteLu(const QString& ATexte)
{
    // Each thread has its own cache, so symbols read on several threads share no state; a text
    // equal to one still in the cache comes back as the cached string, and the repeated copies
    // share one string.
    thread_local TTextesRecents<8> recents;
    return recents.Partager(ATexte);
}

// The reader finds each section by the header made from these names, so renaming one leaves files
// already written with the old name without that section.
const QString SectionAutre = QStringLiteral("#Autre");
const QString SectionContour = QStringLiteral("#Contour");
const QString SectionArc = QStringLiteral("#Arc");
const QString SectionBezier = QStringLiteral("#Bezier");
const QString SectionZoneDessin = QStringLiteral("#ZoneDessin");
const QString SectionFondUni = QStringLiteral("#FondUni");
const QString SectionBroche = QStringLiteral("#Broche");
const QString SectionMDessin = QStringLiteral("#MDessin");
const QString SectionTexteSym = QStringLiteral("#TexteSym");
const QString SectionPorte = QStringLiteral("#Porte");
const QString SectionOstrune = QStringLiteral("#Ostrune");
const QString SectionRefCroise = QStringLiteral("#RefCroise");
const QString SectionContacts = QStringLiteral("#Contacts");
const QString SectionRefConstructeur = QStringLiteral("#RefConstructeur");
const QString SectionLienInternet = QStringLiteral("#LienInternet");
const QString SectionVueArmoire = QStringLiteral("#VueArmoire");
const QString SectionRefBaseData = QStringLiteral("#RefBaseData");
const QString SectionVersionSymbole = QStringLiteral("#VersionSymbole");
const QString SectionImageSVG = QStringLiteral("#ImageSVG");
const QString SectionFin = QStringLiteral("#FIN");

/// The header line of a section of the record, made once per name: a
/// document writes one per section of every symbol.
const QString& EnTete(const QString& ANom)
{
    // Built on the first call, once, since a function-local static is initialised a single time,
    // and only read afterwards.
    static const QHash<QString, QString> enTetes = [] {
        QHash<QString, QString> h;
        for (const QString* n : {&SectionAutre,       &SectionContour,         &SectionArc,          &SectionBezier,
                                 &SectionZoneDessin,  &SectionFondUni,         &SectionBroche,       &SectionMDessin,
                                 &SectionTexteSym,    &SectionPorte,           &SectionOstrune,      &SectionRefCroise,
                                 &SectionContacts,    &SectionRefConstructeur, &SectionLienInternet, &SectionVueArmoire,
                                 &SectionRefBaseData, &SectionVersionSymbole,  &SectionImageSVG,     &SectionFin})
            h.insert(*n, EntreSymbolesSection(*n));
        return h;
    }();
    // Only the section constants above may be passed: for any other name constFind gives end(),
    // which must not be dereferenced.
    return *enTetes.constFind(ANom);
}

/// A text the program writes into one field: reserved characters cannot cut
/// the line.
QString Texte(const QString& ATexte)
{
    return ChampTexteSur(ATexte);
}

// Field layout: text at 0, position as two numbers at 1 and 2, visibility at 3, horizontal
// alignment at 4, the font fields from 5, then a closing 0.
QString LigneChamp(const TChamp& AChamp)
{
    return TLigneRecord()
        .Texte(AChamp.Text)
        .Point(AChamp.Pos)
        .Booleen(AChamp.Visible)
        .Entier(AChamp.AlignH)
        .Champs(PoliceEnTexteSur(AChamp.Police))
        .Entier(0)
        .Fin();
}

// Reads back the layout of LigneChamp by fixed index, the font from field 5 on; the closing 0 is
// not read.
TChamp LireLigneChamp(const QString& S)
{
    const TListeChamps f = ChampsLigne(S);
    TChamp c;
    c.Text = f[0];
    c.Pos = TPoint(f.Entier(1), f.Entier(2));
    c.Visible = f.Booleen(3);
    c.AlignH = f.Entier(4);
    c.Police = LirePoliceChamps(f, 5);
    return c;
}

/// One section of a record being read, its errors worded for the symbol
/// files: "Symbole, section <name> : <cause>". The texts of the errors are
/// made only when one is raised: a record has about twenty sections.
class TSectionSymbole : public TSectionLue
{
public:
    // Both error texts are lambdas, so nothing is formatted unless an error occurs; a missing line
    // at index 2 is reported as "ligne 3", one-based.
    TSectionSymbole(const QString& ANom, const TEnTetesSections& AEnTetes)
        : TSectionLue({}, [](qsizetype i) { return QStringLiteral("ligne %1 de la section absente").arg(i + 1); }),
          FNom(ANom)
    {
        // LireDans collects the lines of the named section from AEnTetes; the second lambda words
        // the error when the closing header cannot be found.
        LireDans(ANom, AEnTetes, [] {
            return QStringLiteral("la section n'est pas terminée (en-tête %1 absent)")
                .arg(EntreSymbolesSection(SectionFin));
        });
    }

protected:
    // Put before every error of this section, so the message names the section that failed.
    QString Prefixe() const override { return QStringLiteral("Symbole, section %1 : ").arg(FNom); }

private:
    // Held by reference: the name passed must outlive the object. Callers pass the namespace-level
    // constants, which live for the whole program.
    const QString& FNom;
};

/// Appends a section's header and one line per object of the list (null
/// entries are skipped).
template <class T, class F>
void EcrireObjets(QStringList& SL, const QString& ASection, const TListObjet& AListe, F ALigne)
{
    // An empty list writes nothing, not even its header, so the reader finds no such section.
    if (AListe.IsVide())
        return;
    SL.append(EnTete(ASection));
    // Entries for which Objet<T> gives null are skipped, so the section can hold fewer lines than
    // Count().
    for (int i = 0; i < AListe.Count(); ++i)
        if (const T* o = AListe.Objet<T>(i))
            SL.append(ALigne(*o));
}

}  // namespace

// The first line of a library file; EcrireFichier writes it before the version lines and the
// record.
QString EnTeteFichierSymbole()
{
    return QStringLiteral("<< Symbole Dravolin & Quarvelis>>");
}

QString ExtensionFichierSymbole()
{
    return QStringLiteral(".xsy");
}

// ---- line writers and readers -------------------------------------------------

QString TSymbole::EcrireDivers() const
{
    // Fields 0 to 12 are read back by LireDivers; orientation sits at 12, so a current line has 14
    // fields, the last always 0. The folio is written from Folio(), not from Divers.
    return TLigneRecord()
        .Entier(Divers.Prix)
        .Texte(Divers.Fichier.Dossier)
        .Texte(Divers.Fichier.Fichier)
        .Texte(Divers.Commentaire)
        .Texte(Divers.Designator)
        .Booleen(Divers.AfficherNumeroBroche)
        .Booleen(Divers.AfficherNomBroche)
        .Booleen(Divers.AfficherAlim)
        .Entier(Folio())
        .Entier(Divers.PorteActive)
        .Entier(Divers.Taille)
        .Entier(Divers.Special)
        .Entier(Divers.Orientation)
        .Entier(0)
        .Fin();
}

void TSymbole::LireDivers(const QString& St)
{
    const TListeChamps f = ChampsLigne(St);
    // Filled on a copy and assigned at once, so members of TDivers that the line does not carry
    // keep their values.
    TDivers d = Divers;
    d.Prix = f.Entier(0);
    d.Fichier.Dossier = TexteRepeteLu(f[1]);
    d.Fichier.Fichier = TexteRepeteLu(f[2]);
    d.Commentaire = f[3];
    d.Designator = TexteRepeteLu(f[4]);
    d.AfficherNumeroBroche = f.Booleen(5);
    d.AfficherNomBroche = f.Booleen(6);
    d.AfficherAlim = f.Booleen(7);
    // Held in a local and applied through SetFolio only after Divers is assigned, because the
    // folio is kept outside Divers.
    const int folio = f.Entier(8);
    d.PorteActive = f.Entier(9);
    d.Taille = f.Entier(10);
    d.Special = TSpecialDV(f.Entier(11));
    // Records written before symbols kept their orientation stop here.
    d.Orientation = f.Count() >= 13 ? f.Entier(12) : 0;
    Divers = d;
    SetFolio(folio);
    VerifierDivers();
}

QString TSymbole::EcrireRefCroise() const
{
    const TParamRefCroise& r = RefCroise();
    const TTabSymbole& t = r.Tableau;
    // Layout: position at 5 and 6, NC 7, NO 8, AffP 9, nbX 10, font from 11 to 15, line style from
    // 16 to 21, Affichage 22, TypNoNc 23, TypCta 24, the two contact flags 25 and 26, and a
    // closing 0 at 27.
    return TLigneRecord()
        .Entier(r.ID)
        .Entier(r.Nature)
        .Entier(r.Maitre.ID)
        .Entier(r.Maitre.Index)
        .Entier(r.Maitre.Folio)
        .Point(t.Pos)
        .Texte(t.NC)
        .Texte(t.NO)
        .Entier(t.AffP.Valeur)
        .Entier(t.nbX)
        .Champs(PoliceEnTexteSur(t.Police))
        .Champs(TraitStyleEnTexte(t.Trait))
        .Entier(r.Affichage)
        .Entier(r.TypNoNc)
        .Entier(r.TypCta)
        .Booleen(r.Contact.Afficher)
        .Booleen(r.Contact.Plusieur)
        .Entier(0)
        .Fin();
}

void TSymbole::LireRefCroise(const QString& S)
{
    const TListeChamps f = ChampsLigne(S);
    // Starts from the current settings, so whatever the line does not carry keeps its value.
    TParamRefCroise r = RefCroise();
    r.ID = f.Entier(0);
    r.Nature = TNatRefCroise(f.Entier(1));
    r.Maitre.ID = f.Entier(2);
    r.Maitre.Index = f.Entier(3);
    r.Maitre.Folio = f.Entier(4);
    r.Tableau.Pos = TPoint(f.Entier(5), f.Entier(6));
    r.Tableau.NC = f[7];
    r.Tableau.NO = f[8];
    r.Tableau.AffP.Valeur = f.Entier(9);
    r.Tableau.nbX = f.Entier(10);
    r.Tableau.Police = LirePoliceChamps(f, 11);
    // The line-style fields as the line-style reader takes them: the three
    // patterns keep the low byte of their value.
    r.Tableau.Trait.ColorT = f.Entier(16);
    r.Tableau.Trait.Width = f.Entier(17);
    r.Tableau.Trait.StyleL = TStyloStyle(f.Entier(18) & 0xFF);
    r.Tableau.Trait.StyleR = TPenStyle(f.Entier(19) & 0xFF);
    r.Tableau.Trait.BrushInt = TBrushStyle(f.Entier(20) & 0xFF);
    r.Tableau.Trait.ColorInt = f.Entier(21);
    r.Affichage = TAffRefCroise(f.Entier(22));
    r.TypNoNc = TPosRefCroise(f.Entier(23));
    r.TypCta = f.Entier(24);
    // Records written before the contact display existed stop at field 24.
    if (f.Count() > 26) {
        r.Contact.Afficher = f.Booleen(25);
        r.Contact.Plusieur = f.Booleen(26);
    }
    SetRefCroise(r);
}

QString TSymbole::EcrireChamp(int AIndex) const
{
    // Ecrire calls this for indices 1 to 8, the same indices LireSections reads back.
    return LigneChamp(Champ[AIndex]);
}

void TSymbole::LireChamp(int AIndex, const QString& S)
{
    TChamp& c = Champ[AIndex];
    c = LireLigneChamp(S);
    // Values and footprints repeat from symbol to symbol, names do not.
    if (AIndex > 1) {
        // A separate cache from the one for library folders and designators, so field values do
        // not push those out of it.
        thread_local TTextesRecents<8> textes;
        c.Text = textes.Partager(c.Text);
    }
}

QString TSymbole::EcrireRefConstr() const
{
    // Four texts and a closing 0; the reader takes fields 0 to 2.
    return TLigneRecord()
        .Texte(RefConstr().Nom)
        .Texte(RefConstr().Ref1)
        .Texte(RefConstr().Ref2)
        .Texte(RefConstr().Futur)
        .Entier(0)
        .Fin();
}

void TSymbole::LireRefConstr(const QString& S)
{
    const TListeChamps f = ChampsLigne(S);
    // Starts from a default value rather than the current one: only Nom, Ref1 and Ref2 are set
    // from the line.
    TParamRefConstr r;
    r.Nom = f[0];
    r.Ref1 = f[1];
    r.Ref2 = f[2];
    SetRefConstr(r);
}

QString TSymbole::EcrireLienInternet() const
{
    return TLigneRecord()
        .Texte(LienExterne().Internet1)
        .Texte(LienExterne().Internet2)
        .Texte(LienExterne().Fichier1)
        .Texte(LienExterne().Fichier2)
        .Entier(0)
        .Fin();
}

void TSymbole::LireLienInternet(const QString& S)
{
    const TListeChamps f = ChampsLigne(S);
    // Starts from a default value; all four texts come from the line.
    TLienExterne l;
    l.Internet1 = f[0];
    l.Internet2 = f[1];
    l.Fichier1 = f[2];
    l.Fichier2 = f[3];
    SetLienExterne(l);
}

QString TSymbole::EcrireVueArmoire_Localisation() const
{
    // Same layout as the symbol fields, so LireLigneChamp reads it back.
    return LigneChamp(VueArmoire().Localisation);
}

void TSymbole::LireVueArmoire_Localisation(const QString& S)
{
    // Copy, change, set: reading the location line must not reset what the second line of the
    // section holds.
    TVueArmoire v = VueArmoire();
    v.Localisation = LireLigneChamp(S);
    SetVueArmoire(v);
}

QString TSymbole::EcrireVueArmoire_Autre() const
{
    const TVueArmoire& v = VueArmoire();
    const TMarge& m = v.Dimension.Marge;
    // The scale is written in the decimal form of the system locale, so one symbol can be written
    // with a comma or a point depending on the settings; the reader accepts both.
    return TLigneRecord()
        .Texte(v.SymboleArmoire.Dossier)
        .Texte(v.SymboleArmoire.Fichier)
        .Booleen(v.APlacer)
        .Booleen(v.FondVisible)
        .Entier(v.Rail.ID)
        .Booleen(v.Rail.DejaPlace)
        .Texte(v.SymboleSource.Folio)
        .Texte(v.SymboleSource.Fichier)
        .Texte(v.SymboleSource.Classe)
        .Texte(v.SymboleSource.Code)
        .Champs(ChampTexte(TexteReelIni(v.Dimension.Echelle, QLocale::system())))
        .Texte(v.Dimension.Taille)
        .Entier(m.H)
        .Entier(m.B)
        .Entier(m.D)
        .Entier(m.G)
        .Entier(0)
        .Fin();
}

void TSymbole::LireVueArmoire_Autre(const QString& S)
{
    const TListeChamps f = ChampsLigne(S);
    TVueArmoire v = VueArmoire();
    v.SymboleArmoire.Dossier = f[0];
    v.SymboleArmoire.Fichier = f[1];
    v.APlacer = f.Booleen(2);
    v.FondVisible = f.Booleen(3);
    v.Rail.ID = f.Entier(4);
    v.Rail.DejaPlace = f.Booleen(5);
    v.SymboleSource.Folio = f[6];
    v.SymboleSource.Fichier = f[7];
    v.SymboleSource.Classe = f[8];
    v.SymboleSource.Code = f[9];
    // Written in the decimal form of the writer's settings: either separator
    // reads.
    v.Dimension.Echelle = TexteEnReelLocal(f[10]);
    v.Dimension.Taille = f[11];
    // The margins are read in the order they are written: H, B, D, G at fields 12 to 15.
    v.Dimension.Marge = TMarge{f.Entier(12), f.Entier(13), f.Entier(14), f.Entier(15)};
    SetVueArmoire(v);
}

QString TSymbole::EcrireProduitData(int AIndex) const
{
    // Ecrire passes indices 1 to 3; LireSections reads line i back into index i + 1, so the order
    // is kept.
    const TProduitData& p = ProduitData()[AIndex];
    return TLigneRecord().Texte(p.Classe).Texte(p.Code).Entier(0).Fin();
}

void TSymbole::LireProduitData(const QString& S, int AIndex)
{
    // An index that IndexValide rejects raises ERangeError before anything is set.
    if (!TTableauUn<TProduitData, 3>::IndexValide(AIndex))
        throw ERangeError();
    const TListeChamps f = ChampsLigne(S);
    SetProduitData(AIndex, TProduitData{f[0], f[1]});
}

QString TSymbole::EcrireVersion() const
{
    // Four values and a closing 0, read back at fields 0 to 3.
    return TLigneRecord()
        .Entier(Version().Exe_majeur)
        .Entier(Version().Exe_mineur)
        .Texte(Version().Lib_nom)
        .Entier(Version().Lib_version)
        .Entier(0)
        .Fin();
}

void TSymbole::LireVersion(const QString& S)
{
    const TListeChamps f = ChampsLigne(S);
    TVersionSymbole v;
    v.Exe_majeur = f.Entier(0);
    v.Exe_mineur = f.Entier(1);
    v.Lib_nom = f[2];
    v.Lib_version = f.Entier(3);
    SetVersion(v);
}

QString TSymbole::EcrireImageSVG() const
{
    const TImageSVG& i = ImageSVG;
    // Built by concatenation rather than TLigneRecord. Field 0 is always true, since Ecrire calls
    // this only when the picture is present. The ratio is kept in thousandths: 1.3333 gives
    // Round(1333.3) = 1333, read back as 1.333.
    return ChampBool(true) + PointEnTexte(i.Pos) + ChampEntier(i.L) + ChampEntier(i.H) + ChampBool(i.Visible)
           + ChampBool(i.Prop_Garder) + ChampEntier(Round(i.Prop_Ori * 1000)) + Texte(i.Fichier) + ChampEntier(0);
}

void TSymbole::LireImageSVG(const QString& S)
{
    const TListeChamps f = ChampsLigne(S);
    // Fields are read by index: present 0, position 1 and 2, L 3, H 4, visible 5, keep ratio 6,
    // ratio 7, file 8.
    const bool present = f.Booleen(0);
    const TPoint pos(f.Entier(1), f.Entier(2));
    const int l = f.Entier(3);
    const int h = f.Entier(4);
    const bool visible = f.Booleen(5);
    const bool garder = f.Booleen(6);
    const int prop = f.Entier(7);
    const QString fichier = f[8];
    ImageSVG.Present = present;
    ImageSVG.Pos = pos;
    ImageSVG.L = l;
    ImageSVG.H = h;
    ImageSVG.Visible = visible;
    ImageSVG.Prop_Garder = garder;
    ImageSVG.Prop_Ori = prop / 1000.0;
    ImageSVG.Fichier = fichier;
    // CreerImageSVG is called only when the line says the picture is present; LireSections then
    // builds or drops the picture from the lines that follow.
    if (present)
        CreerImageSVG();
}

// ---- the record ---------------------------------------------------------------

void TSymbole::Ecrire(QStringList& SL) const
{
    SL.append(EnTete(SectionAutre));
    SL.append(PointEnTexte(Origine));
    SL.append(EcrireDivers());
    for (int i = 1; i <= 8; ++i)
        SL.append(EcrireChamp(i));
    EcrireObjets<TCustomA1A2>(SL, SectionContour, LCo, [](const TCustomA1A2& c) { return c.EcrireFichier(); });
    EcrireObjets<TArc>(SL, SectionArc, LAr, [](const TArc& a) { return a.EcrireFichier(); });
    EcrireObjets<TCustomCourbe>(SL, SectionBezier, LCb, [](const TCustomCourbe& c) { return c.EcrireFichier(); });
    EcrireObjets<TZoneDessin>(SL, SectionZoneDessin, LZo, [](const TZoneDessin& z) { return z.EcrireFichier(); });
    EcrireObjets<TZoneDessin>(SL, SectionFondUni, LFs, [](const TZoneDessin& z) { return z.EcrireFichier(); });
    EcrireObjets<TBroche>(SL, SectionBroche, LBr, [](const TBroche& b) { return b.EcrireFichier(); });
    EcrireObjets<TMiniDessin>(SL, SectionMDessin, LMd, [](const TMiniDessin& m) { return m.EcrireFichier(); });
    EcrireObjets<TTexte>(SL, SectionTexteSym, LTe, [](const TTexte& t) { return t.EcrireFichier(); });
    EcrireObjets<TPorte>(SL, SectionPorte, LPo, [](const TPorte& p) { return p.EcrireFichier(); });
    if (LWi.IsNotVide() || !ChaineOstrune.isEmpty()) {
        SL.append(EnTete(SectionOstrune));
        SL.append(Texte(ChaineOstrune));
        for (int i = 0; i < LWi.Count(); ++i)
            if (const TOstrune* o = LWi.Objet<TOstrune>(i))
                SL.append(o->EcrireFichier());
    }
    SL.append(EnTete(SectionRefCroise));
    SL.append(EcrireRefCroise());
    for (int i = 0; i < LRe.Count(); ++i)
        if (const TRefCroise* r = LRe.RefCroise(i))
            SL.append(r->EcrireFichier());
    EcrireObjets<TContact>(SL, SectionContacts, LCt, [](const TContact& c) { return c.EcrireFichier(); });
    SL.append(EnTete(SectionRefConstructeur));
    SL.append(EcrireRefConstr());
    SL.append(EnTete(SectionLienInternet));
    SL.append(EcrireLienInternet());
    // Two lines, location first, read back at indices 0 and 1.
    SL.append(EnTete(SectionVueArmoire));
    SL.append(EcrireVueArmoire_Localisation());
    SL.append(EcrireVueArmoire_Autre());
    SL.append(EnTete(SectionRefBaseData));
    // Always three lines, one per product entry.
    for (int i = 1; i <= 3; ++i)
        SL.append(EcrireProduitData(i));
    SL.append(EnTete(SectionVersionSymbole));
    SL.append(EcrireVersion());
    if (ImageSVG.Present) {
        SL.append(EnTete(SectionImageSVG));
        SL.append(EcrireImageSVG());
        if (ImageSVG.SVG)
            for (const QString& l : ImageSVG.SVG->Lignes())
                // A line that looked like a section header would end the
                // picture early; a trailing blank keeps it a line of the
                // picture.
                SL.append(EstEnTeteSection(l) ? l + u' ' : l);
    }
    // Closes the record; a section reader whose section is not closed reports an error that names
    // this header.
    SL.append(EnTete(SectionFin));
}

void TSymbole::Ecrire(TStringListFile& SLResult) const
{
    // Built in a plain list first, then added to the file in one call.
    QStringList l;
    Ecrire(l);
    SLResult.AddStrings(l);
}

bool TSymbole::LireSections(const TEnTetesSections& enTetes)
{
    // Tells Lire whether the folio read should be applied: it is true only when the "Autre"
    // section was found.
    bool autreLu = false;
    {
        const TSectionSymbole s(SectionAutre, enTetes);
        if (s.Presente()) {
            s.Lire(0, [&](const QString& l) {
                const TListeChamps f = ChampsLigne(l);
                Origine = TPoint(f.Entier(0), f.Entier(1));
            });
            s.Lire(1, [&](const QString& l) { LireDivers(l); });
            for (int i = 1; i <= 8; ++i)
                s.Lire(1 + i, [&](const QString& l) { LireChamp(i, l); });
            autreLu = true;
        }
    }
    // Each section object is built, read and destroyed within one statement; its name refers to
    // the constant, not to a temporary.
    TSectionSymbole(SectionContour, enTetes).LireObjets<TContour>(LCo);
    TSectionSymbole(SectionArc, enTetes).LireObjets<TArc>(LAr);
    // Written through the base types TCustomA1A2 and TCustomCourbe, read back as the concrete
    // types TContour and TCourbe.
    TSectionSymbole(SectionBezier, enTetes).LireObjets<TCourbe>(LCb);
    TSectionSymbole(SectionZoneDessin, enTetes).LireObjets<TZoneDessin>(LZo);
    TSectionSymbole(SectionFondUni, enTetes).LireObjets<TZoneDessin>(LFs);
    TSectionSymbole(SectionBroche, enTetes).LireObjets<TBroche>(LBr);
    TSectionSymbole(SectionMDessin, enTetes).LireObjets<TMiniDessin>(LMd);
    TSectionSymbole(SectionTexteSym, enTetes).LireObjets<TTexte>(LTe);
    TSectionSymbole(SectionPorte, enTetes).LireObjets<TPorte>(LPo);
    {
        const TSectionSymbole s(SectionOstrune, enTetes);
        if (s.Presente()) {
            s.Lire(0, [&](const QString& l) { ChaineOstrune = TexteRepeteLu(ChampsLigne(l)[0]); });
            s.LireObjets<TOstrune>(LWi, 1);
        }
    }
    {
        const TSectionSymbole s(SectionRefCroise, enTetes);
        if (s.Presente()) {
            s.Lire(0, [&](const QString& l) { LireRefCroise(l); });
            s.LireObjets<TRefCroise>(LRe, 1);
        }
    }
    TSectionSymbole(SectionContacts, enTetes).LireObjets<TContact>(LCt);
    {
        const TSectionSymbole s(SectionRefConstructeur, enTetes);
        if (s.Presente())
            s.Lire(0, [&](const QString& l) { LireRefConstr(l); });
    }
    {
        const TSectionSymbole s(SectionLienInternet, enTetes);
        if (s.Presente())
            s.Lire(0, [&](const QString& l) { LireLienInternet(l); });
    }
    {
        // Sections are looked up by name in enTetes, so the order of reading here need not follow
        // the order in the file.
        const TSectionSymbole s(SectionVersionSymbole, enTetes);
        if (s.Presente())
            s.Lire(0, [&](const QString& l) { LireVersion(l); });
    }
    {
        const TSectionSymbole s(SectionVueArmoire, enTetes);
        if (s.Presente()) {
            s.Lire(0, [&](const QString& l) { LireVueArmoire_Localisation(l); });
            s.Lire(1, [&](const QString& l) { LireVueArmoire_Autre(l); });
        }
    }
    {
        const TSectionSymbole s(SectionRefBaseData, enTetes);
        // Line i fills product index i + 1: the third line, i = 2, fills index 3.
        for (qsizetype i = 0; i < s.Count(); ++i)
            s.Lire(i, [&](const QString& l) { LireProduitData(l, int(i) + 1); });
    }
    {
        const TSectionSymbole s(SectionImageSVG, enTetes);
        if (s.Presente()) {
            s.Lire(0, [&](const QString& l) { LireImageSVG(l); });
            if (ImageSVG.Present) {
                ImageSVG.SVG = std::make_unique<TGraphiqueSVG>(s.Textes(1));
            } else {
                ImageSVG.SVG.reset();
            }
        }
    }
    return autreLu;
}

void TSymbole::ReprendreObjets(TSymbole& Source)
{
    // The lists of both symbols are paired by position, so both calls must return their lists in
    // the same order.
    const auto cibles = Listes();
    const auto sources = Source.Listes();
    for (size_t i = 0; i < cibles.size(); ++i)
        cibles[i]->Reprendre(*sources[i]);
}

void TSymbole::Lire(const TStringListFile& SLSource)
{
    Lire(SLSource, 0, SLSource.Count());
}

void TSymbole::Lire(const TStringListFile& SLSource, qsizetype ADebut, qsizetype AFin)
{
    // Read into a scratch symbol that starts from this one's data, so that
    // what the record lacks keeps its value and a malformed record changes
    // nothing.
    auto lu = std::make_unique<TSymbole>();
    lu->AssignAutre(*this);
    lu->AssignImageSVG(*this);
    // The picture is copied through Copier, so the scratch symbol holds its own picture.
    if (ImageSVG.SVG)
        lu->ImageSVG.SVG = ImageSVG.SVG->Copier();
    // Calls the base-class setter by name, so the folio is copied without the symbol-level
    // SetFolio that is used after reading.
    lu->TAvecFolio::SetFolio(Folio());
    const bool autreLu = lu->LireSections(TEnTetesSections(SLSource, ADebut, AFin));

    AssignAutre(*lu);
    AssignImageSVG(*lu);
    // The picture read is moved back rather than copied.
    ImageSVG.SVG = std::move(lu->ImageSVG.SVG);
    // The folio of the record applies to the texts this symbol already held;
    // the texts read keep the folio of their own lines.
    if (autreLu)
        SetFolio(lu->Folio());
    // The objects are taken over last, after the folio is set, so the texts read keep the folio of
    // their own lines.
    ReprendreObjets(*lu);
}

void TSymbole::LireNouveau(const TStringListFile& SLSource, qsizetype ADebut, qsizetype AFin)
{
    const auto listes = Listes();
    // An empty symbol has nothing to keep, so the sections are read straight into it without the
    // scratch copy.
    const bool vide = !ImageSVG.SVG
                      && std::all_of(listes.begin(), listes.end(), [](const TListObjetV* l) { return l->IsVide(); });
    if (!vide) {
        Lire(SLSource, ADebut, AFin);
        return;
    }
    // The sections fill the lists in the order Lire appends them; the texts
    // read keep the folio of their own lines, as the folio of the record is
    // set before the texts are read.
    LireSections(TEnTetesSections(SLSource, ADebut, AFin));
}

// ---- library file -------------------------------------------------------------

TTextesAlteres TSymbole::EcrireFichier(const QString& AFileName, const TVersionLogiciel& V)
{
    // Checked before writing, so the file gets the checked values.
    VerifierDivers();
    // File layout: the header line, the version lines, then the record.
    return EcrireLignesSignale(AFileName, [&](TStringListFile& l) {
        l.Add(EnTeteFichierSymbole());
        l.AddStrings(LignesSectionVersion(fvSymbole, V));
        Ecrire(l);
    });
}

void TSymbole::EcrireFichierDepuisSymbole(const QString& AFileName) const
{
    // A duplicate, so InitRefC_SupLien changes only the copy; this symbol stays as it is.
    std::unique_ptr<TSymbole> copie(Dupliquer());
    copie->InitRefC_SupLien();
    copie->EcrireFichier(AFileName, VersionLogiciel);
}

void TSymbole::LireFichier(const QString& FName)
{
    TStringListFile l;
    l.LoadFromFile(FName);
    // Sections are read by line index, so a blank line left in would shift every line after it.
    l.SupprimerLigneVide();
    Lire(l);
    // Set only after reading returns, so a read that throws leaves the path unchanged.
    AffecterPathName(FName);
}
