/*
 * Checks contacts, cross references between master and slave symbols, the symbol-side parameters
 * (TParamRefCroise) and cross-reference lists, then the slave-file path check and the refresh from
 * slave files. TRefs and TContacts free their items; TRefs::Ajouter builds a reference with a
 * file, free flag, slave folio, position and a number of NO contacts. A reference line has ten
 * fields, followed by five per contact. The file tests write real files under a temporary folder,
 * with one placed outside the library folder.
 */
#include "foundation/erreurs.h"
#include "model/setfolio.h"
#include "schematic/contact.h"
#include "schematic/refcroise.h"
#include "support/affichagetypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Field separator of file lines, the middle dot.
const QChar P(0x00B7);

// Joins fields into a file line with a trailing separator, in the form the types write.
QString Ligne(const QStringList& champs)
{
    return champs.join(P) + P;
}

/// Lists that own what they hold, as a symbol's.
class TRefs : public TListRefCroise
{
public:
    ~TRefs() override { FreeObjetPointe(); }
    // The unique_ptr keeps ownership until Add returns, then release hands the reference to the
    // list. Its contacts are NO contacts named 0, 1, ... with type 0 and no position.
    TRefCroise* Ajouter(const QString& dossier, const QString& fichier, bool libre, int folio = 0,
                        const QString& position = QString(), int nbContacts = 0)
    {
        auto r = std::make_unique<TRefCroise>();
        r->Fichier = {dossier, fichier};
        r->Libre = libre;
        r->Esclave.Folio = folio;
        r->Esclave.Position = position;
        for (int i = 0; i < nbContacts; ++i)
            r->Contacts.LCt.Add(new TContact(pNO, QString::number(i), 0, QString()));
        Add(r.get());
        return r.release();
    }
};

class TContacts : public TListContact
{
public:
    ~TContacts() override { FreeObjetPointe(); }
};

// Parameters with only the nature, own ID and master ID set; every other member keeps its default.
TParamRefCroise Param(TNatRefCroise nature, int id, int maitreId = -1)
{
    TParamRefCroise p;
    p.Nature = nature;
    p.ID = id;
    p.Maitre.ID = maitreId;
    return p;
}

}  // namespace

// ---- Contacts ------------------------------------------------------------------------------

TEST(Contact, LigneTextesEtTypes)
{
    // A contact line holds the sense (2 reads as pNC), the terminal, the type index, the position
    // and a 0 field.
    const QString ligne = QStringLiteral("2·13-14·3·F2·0·");
    const TContact c(ligne);
    EXPECT_EQ(c.TypNoNc, pNC);
    EXPECT_EQ(c.Borne, QStringLiteral("13-14"));
    EXPECT_EQ(c.TypCta, 3);
    EXPECT_EQ(c.Position, QStringLiteral("F2"));
    EXPECT_EQ(c.EcrireFichier(), ligne);
    // Form 0 gives sense, type and terminal; form 1 gives the labelled version with position; form
    // 2 gives nothing.
    EXPECT_EQ(c.TexteInfo(0), QStringLiteral("Contact N.C. - Temporisé décalé - 13-14"));
    EXPECT_EQ(c.TexteInfo(1), QStringLiteral("NO/NC=Contact N.C., Type=Temporisé décalé, Borne=13-14, Pos.=F2"));
    EXPECT_EQ(c.TexteInfo(2), QString());
    // Three fields are too few. A non-numeric sense raises EConvertError.
    EXPECT_THROW(TContact{QStringLiteral("1·A·2·")}, EListError);
    EXPECT_THROW(TContact{QStringLiteral("N·A·2·x·0·")}, EConvertError);

    // Odd values are kept; a kind outside the table is refused where its
    // text is wanted, and an unknown sense has no text.
    const TContact odd(QStringLiteral("7·A·12·x·0·"));
    EXPECT_EQ(odd.EcrireFichier(), QStringLiteral("7·A·12·x·0·"));
    // Type 12 lies beyond the ten-entry table, so both text forms throw ERangeError, while form 5
    // still returns an empty text.
    EXPECT_THROW(odd.TexteInfo(0), ERangeError);
    EXPECT_THROW(odd.TexteInfo(1), ERangeError);
    EXPECT_EQ(odd.TexteInfo(5), QString());
    EXPECT_EQ(TextePosRefCroise(TPosRefCroise(7)), QString());

    // The ten contact types, indexes 0 to 9, with their text and abbreviation. Indexes -1 and 10
    // throw.
    const std::vector<std::tuple<int, const char*, const char*>> types = {
        {0, "Néant", ""},
        {1, "Puissance", "P"},
        {2, "Temporisé", "T"},
        {3, "Temporisé décalé", "TD"},
        {4, "Temporisé Repos", "TR"},
        {5, "Temporisé Travail", "TT"},
        {6, "Clignotant", "C"},
        {7, "Décalé", "D"},
        {8, "Autre", "A"},
        {9, "Spécial", "S"},
    };
    for (const auto& [i, texte, abr] : types) {
        EXPECT_EQ(TypeContact(i).Texte, QString::fromUtf8(texte));
        EXPECT_EQ(TypeContact(i).Abreviation, QString::fromUtf8(abr));
    }
    EXPECT_THROW(TypeContact(-1), ERangeError);
    EXPECT_THROW(TypeContact(10), ERangeError);

    std::unique_ptr<TContact> d(c.Dupliquer());
    EXPECT_EQ(d->EcrireFichier(), ligne);
}

TEST(Contact, TriParBorne)
{
    // Order 1 puts 1 before A2 before A10, comparing the number inside a terminal by value. The
    // two A2 contacts come out by position, "a" before "pA2", not by insertion order.
    TContacts l;
    for (const char* b : {"A10", "A2", "1", "A2"})
        l.Add(new TContact(pNO, QString::fromUtf8(b), 0, QStringLiteral("p") + QString::fromUtf8(b)));
    l.Contact(3)->Position = QStringLiteral("a");
    l.TrierSelonOrdre(1);
    QStringList ordre;
    for (int i = 0; i < l.Count(); ++i)
        ordre << l.Contact(i)->Borne + u'/' + l.Contact(i)->Position;
    EXPECT_EQ(ordre, (QStringList{"1/p1", "A2/a", "A2/pA2", "A10/pA10"}));
}

// ---- Cross-reference lines ----------------------------------------------------------------

TEST(RefCroiseLigne, DixChampsSansContactVingtAvecDeux)
{
    // Fields 4 to 8 fill the slave part and the ninth sets Plusieurs. There are ten in all and no
    // contact groups.
    const QStringList base = {"--- x Contacts", "Contact_NO", "0", "12", "3", "13-14", "1", "2", "1", "0"};
    const TRefCroise sans(Ligne(base));
    EXPECT_EQ(sans.Fichier, (TDossierFichier{"--- x Contacts", "Contact_NO"}));
    EXPECT_FALSE(sans.Libre);
    EXPECT_EQ(sans.Esclave, (TEsclaveRefCroise{12, 3, "13-14", pNO, 2}));
    EXPECT_TRUE(sans.Contacts.Plusieurs);
    EXPECT_EQ(sans.Contacts.LCt.Count(), 0);
    EXPECT_EQ(sans.EcrireFichier(), Ligne(base));

    // Two contacts of five fields each, in contact-line order: sense, terminal, type, position, 0.
    const QStringList deux = base + QStringList{"1", "13", "0", "A1", "0", "2", "21", "4", "B2", "0"};
    const TRefCroise avec(Ligne(deux));
    ASSERT_EQ(avec.Contacts.LCt.Count(), 2);
    EXPECT_EQ(avec.GetContact(1)->Borne, QStringLiteral("21"));
    EXPECT_EQ(avec.GetContact(1)->TypCta, 4);
    EXPECT_EQ(avec.EcrireFichier(), Ligne(deux));
    EXPECT_THROW(avec.GetContact(2), EListError);

    // An incomplete group is not read; a group with a bad number fails the line.
    EXPECT_EQ(TRefCroise(Ligne(base + QStringList{"1", "13", "0"})).Contacts.LCt.Count(), 0);
    // Six trailing fields give one contact, and the sixth field is ignored.
    EXPECT_EQ(TRefCroise(Ligne(base + QStringList{"1", "13", "0", "A1", "0", "2"})).Contacts.LCt.Count(), 1);
    EXPECT_THROW(TRefCroise{Ligne(base + QStringList{"x", "13", "0", "A1", "0"})}, EConvertError);
    // Nine fields are enough; eight are not.
    EXPECT_NO_THROW(TRefCroise{Ligne(base.mid(0, 9))});
    EXPECT_THROW(TRefCroise{Ligne(base.mid(0, 8))}, EListError);
    // A word in a numeric field of the fixed part fails the whole line.
    QStringList mauvaise = base;
    mauvaise[4] = QStringLiteral("trois");
    EXPECT_THROW(TRefCroise{Ligne(mauvaise)}, EConvertError);
}

TEST(RefCroise, CopiesLiberationEtContacts)
{
    TRefs l;
    // A placed reference on folio 4 with two contacts, Plusieurs set and slave ID 9.
    TRefCroise* r = l.Ajouter(QStringLiteral("D"), QStringLiteral("F"), false, 4, QStringLiteral("1-2"), 2);
    r->Contacts.Plusieurs = true;
    r->Esclave.ID = 9;

    std::unique_ptr<TRefCroise> d(r->Dupliquer());
    EXPECT_EQ(d->EcrireFichier(), r->EcrireFichier());
    // The duplicate holds new contact objects, not the same pointers.
    EXPECT_NE(d->GetContact(0), r->GetContact(0));

    // Duplicating into a used cross reference adds to its contacts.
    TRefCroise cible;
    cible.Contacts.LCt.Add(new TContact());
    r->DupliquerDans(cible);
    // The one contact already present plus the two copied make three.
    EXPECT_EQ(cible.Contacts.LCt.Count(), 3);
    EXPECT_EQ(cible.Esclave, r->Esclave);

    TRefCroise autre;
    // AssignAutre copies the file but neither the contacts nor Plusieurs.
    autre.AssignAutre(*r);
    EXPECT_EQ(autre.Fichier, r->Fichier);
    EXPECT_EQ(autre.Contacts.LCt.Count(), 0);
    EXPECT_FALSE(autre.Contacts.Plusieurs);

    TContacts esclave;
    esclave.Add(new TContact(pNC, QStringLiteral("31"), 1, QString()));
    // AffecterContact replaces the contacts with copies of the source list and sets Plusieurs from
    // the flag.
    r->AffecterContact(esclave, false);
    ASSERT_EQ(r->Contacts.LCt.Count(), 1);
    EXPECT_EQ(r->GetContact(0)->Borne, QStringLiteral("31"));
    EXPECT_NE(r->GetContact(0), esclave.Contact(0));
    EXPECT_FALSE(r->Contacts.Plusieurs);
    // Its own list as the source.
    r->AffecterContact(r->Contacts.LCt, true);
    // Passing its own list keeps the one contact instead of emptying the list.
    ASSERT_EQ(r->Contacts.LCt.Count(), 1);
    EXPECT_EQ(r->GetContact(0)->Borne, QStringLiteral("31"));

    // Freeing the slave marks the reference free, resets the slave part to its defaults, clears
    // Plusieurs and drops every contact.
    r->LibererEsclave();
    EXPECT_TRUE(r->Libre);
    EXPECT_EQ(r->Esclave, (TEsclaveRefCroise{0, -1, QString(), pNone, 0}));
    EXPECT_FALSE(r->Contacts.Plusieurs);
    EXPECT_EQ(r->Contacts.LCt.Count(), 0);

    const TRefCroise vide;
    // An empty reference writes ten fields, each empty or 0.
    EXPECT_EQ(vide.EcrireFichier(), QStringLiteral("··0·0·0··0·0·0·0·"));
}

TEST(RefCroise, Textes)
{
    TRefCroise r;
    r.Fichier = {QStringLiteral("--- x Relais"), QStringLiteral("RT1")};
    r.Libre = true;
    r.Esclave.Position = QStringLiteral("13-14");
    r.Esclave.ID = 4;
    r.Esclave.TypNoNc = pNO;
    r.Esclave.TypCta = 1;
    // PathName joins folder and file with a backslash.
    EXPECT_EQ(r.PathName(), QStringLiteral("--- x Relais\\RT1"));
    // The menu text is the slave position followed by the file in brackets. An arrow comes first
    // once the reference is not free.
    EXPECT_EQ(r.TexteInfoMenu(), QStringLiteral("13-14 [RT1]"));
    r.Libre = false;
    EXPECT_EQ(r.TexteInfoMenu(), QStringLiteral("--> 13-14 [RT1]"));
    // TexteInfo starts with the given prefix, then the path, free flag and slave details, with the
    // type shown by name.
    EXPECT_EQ(r.TexteInfo(QStringLiteral("F1")),
              QStringLiteral("F1, --- x Relais\\RT1, Libre=N, Esclave: ID=4, Position=13-14, NO/NC=Contact N.O., "
                             "Type=Puissance"));
    // A negative type has no name, so the text cannot be built and ERangeError is thrown.
    r.Esclave.TypCta = -3;
    EXPECT_THROW(r.TexteInfo(QString()), ERangeError);
    EXPECT_EQ(TexteNatRefCroise(nMaitre), QStringLiteral("Maître"));
    EXPECT_EQ(TexteNatRefCroise(nNone), QStringLiteral("Aucune"));
    // A nature outside the enumeration gives an empty text.
    EXPECT_EQ(TexteNatRefCroise(TNatRefCroise(5)), QString());
}

// ---- The symbol's side ----------------------------------------------------------------------

TEST(ParamRefCroise, InitialisationsEtTableau)
{
    // Defaults: no ID or nature, the table at (1200, 400) showing parts 1, 4 and 8, five columns,
    // and cross display.
    TParamRefCroise p;
    EXPECT_EQ(p.ID, -1);
    EXPECT_EQ(p.Nature, nNone);
    EXPECT_EQ(p.Maitre, TMaitreRefCroise());
    EXPECT_EQ(p.Tableau.Pos, TPoint(1200, 400));
    EXPECT_EQ(p.Tableau.AffP.Valeur, 1 + 4 + 8);
    EXPECT_EQ(p.Tableau.NO, QStringLiteral("NO"));
    EXPECT_EQ(p.Tableau.NC, QStringLiteral("NC"));
    EXPECT_EQ(p.Tableau.Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(p.Tableau.Police.Haut, 200);
    EXPECT_EQ(p.Tableau.Trait.Width, 10);
    EXPECT_EQ(p.Tableau.nbX, 5);
    EXPECT_EQ(p.Affichage, aCroix);

    TRefs lre;
    lre.Ajouter(QStringLiteral("D"), QStringLiteral("F"), true, 0, QString(), 2);
    p.ID = 7;
    p.Nature = nMaitre;
    p.Maitre = {3, 2, 1};
    p.Tableau.nbX = 7;
    p.Tableau.nbY = 4;
    p.Tableau.Pos = TPoint(1, 2);
    p.Tableau.Trait.BrushInt = bsCross;
    p.Affichage = aListe;
    // InitRefC_SupLien empties the list and resets ID, nature, master and the table size to five
    // columns and no rows. It keeps the table position and the display mode.
    InitRefC_SupLien(p, lre);
    EXPECT_EQ(lre.Count(), 0);
    EXPECT_EQ(p.ID, -1);
    EXPECT_EQ(p.Nature, nNone);
    EXPECT_EQ(p.Maitre, TMaitreRefCroise());
    EXPECT_EQ(p.Tableau.nbX, 5);
    EXPECT_EQ(p.Tableau.nbY, 0);
    EXPECT_EQ(p.Tableau.Pos, TPoint(1, 2));
    EXPECT_EQ(p.Affichage, aListe);

    lre.Ajouter(QStringLiteral("D"), QStringLiteral("F"), true);
    // InitRefC_Complet also restores the default position and display mode, but leaves the brush
    // alone.
    InitRefC_Complet(p, lre);
    EXPECT_EQ(lre.Count(), 0);
    EXPECT_EQ(p.Tableau.Pos, TPoint(1200, 400));
    EXPECT_EQ(p.Affichage, aCroix);
    EXPECT_EQ(p.Tableau.Trait.BrushInt, bsCross);  // left as it was

    // AffecterNbX sets five columns without the rBo part and seven with it.
    p.AffecterNbX();
    EXPECT_EQ(p.Tableau.nbX, 5);
    p.Tableau.AffP.Inclure(rBo);
    p.AffecterNbX();
    EXPECT_EQ(p.Tableau.nbX, 7);
    p.Tableau.AffP.Exclure(rBo);
    EXPECT_FALSE(p.Tableau.AffP.Contient(rBo));
    // The value 40, outside the named parts, is not reported as contained.
    EXPECT_FALSE(p.Tableau.AffP.Contient(TAffPosition(40)));

    // PlacerSousChamp moves the table only in list display. From the point (10, 20) and height
    // 300, it puts the table at (10, 420).
    p.PlacerSousChamp(TPoint(10, 20), 300);
    EXPECT_EQ(p.Tableau.Pos, TPoint(1200, 400));  // shown as a cross: stays
    p.Affichage = aListe;
    p.PlacerSousChamp(TPoint(10, 20), 300);
    EXPECT_EQ(p.Tableau.Pos, TPoint(10, 420));
    p.Affichage = aCroix;

    // Here PositionnerRefC(500, 2000) gives (500, 2400). ModifierPositionHRefC then leaves list
    // display alone and moves x by 1000 for cross display.
    p.PositionnerRefC(500, 2000);
    EXPECT_EQ(p.Tableau.Pos, TPoint(500, 2400));
    p.ModifierPositionHRefC(aListe);
    EXPECT_EQ(p.Tableau.Pos, TPoint(500, 2400));
    p.ModifierPositionHRefC(aCroix);
    EXPECT_EQ(p.Tableau.Pos, TPoint(1500, 2400));
}

TEST(ParamRefCroise, Liaisons)
{
    // A master and a slave naming its ID are linked both ways. Two slaves of one master, or two
    // masters with one ID, are only the same reference. A nNone side or a different master ID
    // links nothing.
    struct Cas
    {
        TParamRefCroise a;
        TParamRefCroise b;
        bool maitreEsclave;
        bool memeRefCroise;
    };
    const std::vector<Cas> cas = {
        {Param(nMaitre, 7), Param(nEsclave, -1, 7), true, true},
        {Param(nEsclave, -1, 7), Param(nMaitre, 7), true, true},
        {Param(nEsclave, -1, 7), Param(nEsclave, -1, 7), false, true},
        {Param(nMaitre, 7), Param(nEsclave, -1, 8), false, false},
        {Param(nMaitre, 7), Param(nMaitre, 7), false, true},
        {Param(nNone, 7), Param(nEsclave, -1, 7), false, false},
        {Param(nNone, -1), Param(nNone, -1), false, false},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        EXPECT_EQ(cas[i].a.LiaisonMaitreEsclave(cas[i].b), cas[i].maitreEsclave) << i;
        EXPECT_EQ(cas[i].a.LiaisonMemeRefCroise(cas[i].b), cas[i].memeRefCroise) << i;
    }

    // LiaisonMaitreValide refuses a chosen master that is already a slave, and a chosen slave that
    // is already a slave or a master, writing the reason into the text. When the link is valid,
    // the text is cleared.
    const std::vector<std::tuple<TNatRefCroise, TNatRefCroise, bool, const char*>> valide = {
        {nEsclave, nNone, false, "le symbole maître choisi est déjà esclave"},
        {nNone, nEsclave, false, "le symbole esclave choisi est déjà esclave"},
        {nMaitre, nMaitre, false, "le symbole esclave choisi est déjà maître"},
        {nMaitre, nNone, true, ""},
        {nNone, nNone, true, ""},
    };
    for (const auto& [maitre, esclave, attendu, info] : valide) {
        QString texte = QStringLiteral("ancien");
        EXPECT_EQ(Param(maitre, 1).LiaisonMaitreValide(Param(esclave, 2), texte), attendu);
        EXPECT_EQ(texte, QString::fromUtf8(info));
    }
}

TEST(ParamRefCroise, FoliosEtDossiers)
{
    TSetFolio set;
    // The set holds folio 3 only. MaitreSurFolio is true for that master folio and false for the
    // others tried, extreme values included.
    InitSetFolio(3, set);
    TParamRefCroise p;
    p.Maitre.Folio = 3;
    EXPECT_TRUE(p.MaitreSurFolio(set));
    for (int folio : {2, -1, 9000, INT_MIN}) {
        p.Maitre.Folio = folio;
        EXPECT_FALSE(p.MaitreSurFolio(set)) << folio;
    }

    TRefs lre;
    lre.Ajouter(QStringLiteral("D"), QStringLiteral("F"), false, 2);
    lre.Ajouter(QStringLiteral("D"), QStringLiteral("G"), true, 5);
    TParamRefCroise m = Param(nMaitre, 1);
    // For a master, the answer needs a placed (not free) reference on the folio, and an empty list
    // also counts as true. For a slave, its master's folio is compared. With no nature, the answer
    // is false.
    EXPECT_TRUE(RefCroiseSurFolio(m, lre, 2));
    EXPECT_FALSE(RefCroiseSurFolio(m, lre, 5));
    EXPECT_TRUE(RefCroiseSurFolio(m, TRefs(), 5));
    TParamRefCroise e = Param(nEsclave, -1, 1);
    e.Maitre.Folio = 4;
    EXPECT_TRUE(RefCroiseSurFolio(e, lre, 4));
    EXPECT_FALSE(RefCroiseSurFolio(e, lre, 2));
    EXPECT_FALSE(RefCroiseSurFolio(TParamRefCroise(), lre, 2));

    // Each folder is checked for master and slave markers, and PathRefCroise is true when either
    // matches. "---m", with no space after the dashes, matches neither.
    const std::vector<std::tuple<const char*, bool, bool>> dossiers = {
        {"Relais --- M", true, false}, {"+++ maitres", true, false}, {"--- X contacts", false, true},
        {"+++ x", false, true},        {"---m", false, false},       {"Résistances", false, false},
    };
    for (const auto& [d, maitre, esclave] : dossiers) {
        EXPECT_EQ(PathMaitre(QString::fromUtf8(d)), maitre) << d;
        EXPECT_EQ(PathEsclave(QString::fromUtf8(d)), esclave) << d;
        EXPECT_EQ(PathRefCroise(QString::fromUtf8(d)), maitre || esclave) << d;
    }
    // The first flag is needed for a future master in these cases, even inside a master folder. A
    // future slave is accepted for the file contact_NO or for a slave folder, but not for
    // Contact_NO.
    EXPECT_TRUE(IsFuturMaitre(true, {QStringLiteral("Relais"), QStringLiteral("Bobine_24V")}));
    EXPECT_FALSE(IsFuturMaitre(false, {QStringLiteral("--- m"), QStringLiteral("Bobine_24V")}));
    EXPECT_TRUE(IsFuturMaitre(true, {QStringLiteral("--- m"), QStringLiteral("K")}));
    EXPECT_TRUE(IsFuturEsclave({QStringLiteral("Relais"), QStringLiteral("contact_NO")}));
    EXPECT_FALSE(IsFuturEsclave({QStringLiteral("Relais"), QStringLiteral("Contact_NO")}));
    EXPECT_TRUE(IsFuturEsclave({QStringLiteral("+++ X"), QStringLiteral("K")}));
}

TEST(ListRefCroise, ComptesRecherchesEtTri)
{
    TRefs l;
    // Four references: RT2 and RT3 are placed, RT1 and rt2 are free, and rt2 differs from RT2 only
    // in case. Their contacts number 1, 2, 4 and 0.
    l.Ajouter(QStringLiteral("Rel"), QStringLiteral("RT1"), true, 0, QString(), 1);
    l.Ajouter(QStringLiteral("Rel"), QStringLiteral("RT2"), false, 2, QStringLiteral("b"), 2);
    l.Ajouter(QStringLiteral("rel"), QStringLiteral("rt2"), true, 1, QStringLiteral("c"), 4);
    l.Ajouter(QStringLiteral("Rel"), QStringLiteral("RT3"), false, 1, QStringLiteral("B"));
    // The path match ignores case and returns the index of a free reference: REL\RT2 finds rt2 at
    // index 2. RT3 is placed, so the result is -1.
    EXPECT_EQ(l.RefCroiseLibre(QStringLiteral("REL\\RT2")), 2);
    EXPECT_EQ(l.RefCroiseLibre(QStringLiteral("Rel\\RT3")), -1);
    EXPECT_EQ(l.NbRefCroisePlace(), 2);
    EXPECT_EQ(l.NbRefCroiseLibre(), 2);
    EXPECT_TRUE(l.HasRefCroisePlace());
    // Of seven contacts, 2 sit on placed references and 5 on free ones. Idem is true because RT2
    // and rt2 differ only in case; RT1 and RT9 do not match.
    EXPECT_EQ(l.NbContact(), 7);
    EXPECT_EQ(l.NbContactPlace(), 2);
    EXPECT_EQ(l.NbContactLibre(), 5);
    EXPECT_TRUE(l.HasContactPlace());
    EXPECT_TRUE(l.HasRefCroiseIdem());

    TRefs seule;
    seule.Ajouter(QStringLiteral("Rel"), QStringLiteral("RT1"), true);
    EXPECT_FALSE(seule.HasRefCroiseIdem());
    EXPECT_FALSE(seule.HasRefCroisePlace());
    seule.Ajouter(QStringLiteral("Rel"), QStringLiteral("RT9"), true);
    EXPECT_FALSE(seule.HasRefCroiseIdem());

    // The expected order follows the slave folios 0, 1, 1, 2, with position B before c on folio 1.
    l.TrierSelonOrdre(1);
    QStringList ordre;
    for (int i = 0; i < l.Count(); ++i)
        ordre << l.RefCroise(i)->Fichier.Fichier;
    EXPECT_EQ(ordre, (QStringList{"RT1", "RT3", "rt2", "RT2"}));
}

// ---- Slave files ----------------------------------------------------------------------------

TEST(RefCroiseFichier, CheminRestentDansLaBibliotheque)
{
    // A valid pair gives library/folder/file.xsy with one separator, whether or not the library
    // path ends in a slash. An empty folder puts the file directly in the library.
    QString chemin;
    EXPECT_TRUE(CheminFichierEsclave(QStringLiteral("/lib/qv/"),
                                     {QStringLiteral("--- x Contacts"), QStringLiteral("NO")}, chemin));
    EXPECT_EQ(chemin, QStringLiteral("/lib/qv/--- x Contacts/NO.xsy"));
    EXPECT_TRUE(CheminFichierEsclave(QStringLiteral("/lib/qv"), {QString(), QStringLiteral("NO")}, chemin));
    EXPECT_EQ(chemin, QStringLiteral("/lib/qv/NO.xsy"));

    // Each refused pair clears the output path. These are "." or ".." names, names holding a
    // slash, a backslash or a NUL, an empty file name, and an absolute folder.
    const std::vector<TDossierFichier> refuses = {
        {QStringLiteral(".."), QStringLiteral("NO")},
        {QStringLiteral("."), QStringLiteral("NO")},
        {QStringLiteral("a/b"), QStringLiteral("NO")},
        {QStringLiteral("a\\b"), QStringLiteral("NO")},
        {QStringLiteral("D"), QStringLiteral("../../etc/passwd")},
        {QStringLiteral("D"), QStringLiteral("..")},
        {QStringLiteral("D"), QString()},
        {QStringLiteral("D"), QStringLiteral("x") + QChar(0) + QStringLiteral("y")},
        {QStringLiteral("/etc"), QStringLiteral("passwd")},
    };
    for (const TDossierFichier& f : refuses) {
        chemin = QStringLiteral("ancien");
        EXPECT_FALSE(CheminFichierEsclave(QStringLiteral("/lib/qv/"), f, chemin))
            << f.Dossier.toStdString() << " " << f.Fichier.toStdString();
        EXPECT_TRUE(chemin.isEmpty());
    }
    // An empty library path is refused as well.
    EXPECT_FALSE(CheminFichierEsclave(QString(), {QStringLiteral("D"), QStringLiteral("NO")}, chemin));
}

TEST(RefCroiseFichier, ActualiserRefCPourInfo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The library folder lies inside the temporary folder, so that a file
    // beside it stands for one a crafted record would reach with "..".
    const QString racine = dir.path() + QStringLiteral("/lib/");
    // Two slave files sit in the library and one beside it. All are empty, because the callback
    // supplies their content.
    ASSERT_TRUE(QDir().mkpath(racine + QStringLiteral("--- x Contacts")));
    for (const QString& nom :
         {racine + QStringLiteral("--- x Contacts/AvecContacts.xsy"),
          racine + QStringLiteral("--- x Contacts/SansContact.xsy"), dir.path() + QStringLiteral("/Dehors.xsy")}) {
        QFile f(nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // The four references point to two existing files, a missing one, and one whose folder ".."
    // would reach Dehors.xsy outside the library.
    TRefs l;
    TRefCroise* avec = l.Ajouter(QStringLiteral("--- x Contacts"), QStringLiteral("AvecContacts"), true);
    TRefCroise* sans = l.Ajouter(QStringLiteral("--- x Contacts"), QStringLiteral("SansContact"), true, 0, QString(),
                                 1);
    TRefCroise* absent = l.Ajouter(QStringLiteral("--- x Contacts"), QStringLiteral("Absent"), true);
    TRefCroise* dehors = l.Ajouter(QStringLiteral(".."), QStringLiteral("Dehors"), true);

    TContacts contactsEsclave;
    contactsEsclave.Add(new TContact(pNO, QStringLiteral("13"), 0, QString()));
    contactsEsclave.Add(new TContact(pNC, QStringLiteral("21"), 0, QString()));
    QStringList lus;
    // The callback runs for each slave file that exists in the library and fills the info from its
    // path. The list then takes the position, the contacts when given, and Plusieurs from that
    // info.
    l.ActualiserRefCPourInfo(racine, [&](const QString& chemin, TInfoEsclave& info) {
        lus << QFileInfo(chemin).fileName();
        if (chemin.endsWith(QStringLiteral("AvecContacts.xsy"))) {
            info.TexteNumBroche = QStringLiteral("13-14");
            info.LCt = &contactsEsclave;
            info.Plusieur = false;
        } else {
            info.TexteNumBroche = QStringLiteral("21-22");
        }
    });
    // Only the two files inside the library are read. The missing and escaping references take
    // their file name as position.
    EXPECT_EQ(lus, (QStringList{"AvecContacts.xsy", "SansContact.xsy"}));
    EXPECT_EQ(avec->Esclave.Position, QStringLiteral("13-14"));
    EXPECT_EQ(avec->Contacts.LCt.Count(), 2);
    EXPECT_FALSE(avec->Contacts.Plusieurs);
    EXPECT_EQ(sans->Esclave.Position, QStringLiteral("21-22"));
    EXPECT_EQ(sans->Contacts.LCt.Count(), 1);  // a slave without contacts leaves them
    EXPECT_EQ(absent->Esclave.Position, QStringLiteral("Absent"));
    EXPECT_EQ(dehors->Esclave.Position, QStringLiteral("Dehors"));

    // A slave file that cannot be read stops the refresh with its error.
    EXPECT_THROW(l.ActualiserRefCPourInfo(racine,
                                          [](const QString& chemin, TInfoEsclave&) {
                                              // Each call throws, so the first file read ends the
                                              // refresh and the exception reaches the caller.
                                              throw EErreurFichier(chemin, 3, QStringLiteral("illisible"));
                                          }),
                 EErreurFichier);
}
