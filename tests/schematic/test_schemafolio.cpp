/*
 * Checks the sheet operations of a schematic document: adding under a cap, inserting, deleting,
 * erasing, reordering, duplicating, extracting per sheet, rotating and enlarging, the texts that
 * name sheets and sets of sheets, and the options for a new sheet (blank, copied from the visible
 * sheet, or read from a template file). The helpers build documents whose sheets each hold one
 * object of every kind. They check that each object's sheet index follows its sheet through every
 * change, comparing per-sheet counts from Comptes against UnDeChaque or Aucun. The SchemaModele
 * fixture writes templates into a temporary folder set as the template directory, and
 * TEnregistreurMessages captures the messages shown to the user.
 */
#include "foundation/ansi.h"
#include "foundation/dossiers.h"
#include "schemaessai.h"
#include "schematic/listesschema.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"

#include <QFile>
#include <gtest/gtest.h>

#include <set>

using namespace essai;

namespace {

/// A document of n sheets named "F0", "F1", ..., each holding one object of
/// every kind, plus a title-block text and a symbol text.
std::unique_ptr<TSchema> Document(int n)
{
    auto s = std::make_unique<TSchema>();
    for (int i = 0; i < n; ++i) {
        TFolio* f = AjouterFolio(*s, QStringLiteral("F%1").arg(i));
        Ajouter(f->LCartoucheTex,
                std::make_unique<TTexte>(i, TPoint(100, 100), QStringLiteral("c"), QString(), 0, PoliceDefaut));
        RemplirFolio(*s, i);
        Ajouter(s->ListLo, std::make_unique<TLogoDV>(i));
        // The last symbol of the list is the one just added for sheet i; the cases later find it
        // by its name, R1 for sheet 0, R2 for sheet 1, and so on.
        TSymbole* sy = s->ListS.GetSymbole(s->ListS.Count() - 1);
        sy->LTe.Add(new TTexte(i, TPoint(0, 0), QStringLiteral("+"), QString(), 0, PoliceDefaut));
    }
    return s;
}

// Thirteen entries, one per object list that carries a sheet index (the thirteen lists walked in
// ExtractionParFeuille); Comptes(s, i) is compared against these.
const std::vector<int> UnDeChaque(13, 1);
const std::vector<int> Aucun(13, 0);

/// The names of the sheets in order, with their order indexes checked.
QStringList Noms(const TSchema& s)
{
    QStringList r;
    for (int i = 0; i < s.ListFo.Count(); ++i) {
        const TFolio* f = s.ListFo.Folio(i);
        // Each sheet's order must equal its position, and its title-block texts must carry the
        // same index, so any insert or delete has to renumber them as well.
        EXPECT_EQ(f->Ordre(), i);
        for (int k = 0; k < f->LCartoucheTex.Count(); ++k)
            EXPECT_EQ(f->LCartoucheTex.Objet<TTexte>(k)->GetFolio(), i);
        r << f->Nom;
    }
    return r;
}

/// The sheet of the symbol named ANom, and of its text.
int FolioDuSymbole(const TSchema& s, const QString& ANom)
{
    for (int i = 0; i < s.ListS.Count(); ++i) {
        const TSymbole* sy = s.ListS.GetSymbole(i);
        // Champ[1] holds the symbol's name (R1, R9, ...); -1 is returned when no symbol has it, as
        // after its sheet is deleted.
        if (sy->Champ[1].Text == ANom) {
            for (int k = 0; k < sy->LTe.Count(); ++k)
                EXPECT_EQ(sy->LTe.Texte(k)->GetFolio(), sy->GetFolio());
            return sy->GetFolio();
        }
    }
    return -1;
}

TOptionNouveauFolio Choix(TONF_choix c, const QString& nom)
{
    TOptionNouveauFolio o;
    o.Choix = c;
    o.Nom.Valeur = nom;
    // A fixed number, so the cases can check that a new sheet takes its number from the options
    // and not from the sheet it copies.
    o.Numero = QStringLiteral("N");
    return o;
}

}  // namespace

// ---- adding and inserting -------------------------------------------------------

TEST(SchemaFeuilles, AuPlusTroisMilleFeuilles)
{
    TEnregistreurMessages messages;
    TSchema s;
    // With 2999 sheets one more is still allowed; at 3000 the check fails and reports exactly one
    // warning.
    for (int i = 0; i < 2999; ++i)
        s.ListFo.Add(new TFolio());
    EXPECT_TRUE(s.AjouterFolioValide());
    s.ListFo.Add(new TFolio());
    EXPECT_FALSE(s.AjouterFolioValide());
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Texte, QStringLiteral("Le nombre de feuille ne peut dépasser 3000."));
    EXPECT_EQ(messages.Messages[0].Kind, mtWarning);
}

TEST(SchemaFeuilles, InsererAvantLaPremiereDecaleToutesLesFeuilles)
{
    const auto s = Document(3);
    TOptionNouveauFolio o = Choix(onf_Vierge, QStringLiteral("Nouvelle"));
    // Inserting before 0 shifts every object one sheet up: R1 goes from 0 to 1 and R3 from 2 to 3,
    // while the new blank sheet 0 holds nothing.
    s->InsererUnFolioAvant(0, o);
    EXPECT_EQ(Noms(*s), (QStringList{"Nouvelle", "F0", "F1", "F2"}));
    EXPECT_EQ(Comptes(*s, 0), Aucun);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Comptes(*s, i), UnDeChaque) << i;
    EXPECT_EQ(FolioDuSymbole(*s, QStringLiteral("R1")), 1);
    EXPECT_EQ(FolioDuSymbole(*s, QStringLiteral("R3")), 3);
    EXPECT_EQ(s->ListFo.Folio(0)->Numero, QStringLiteral("N"));

    // After index 3, the last of four sheets, the new sheet is appended; after 1 it lands at 2 and
    // pushes R2 from 2 to 3.
    s->InsererUnFolioApres(3, o);
    EXPECT_EQ(Noms(*s), (QStringList{"Nouvelle", "F0", "F1", "F2", "Nouvelle"}));
    s->InsererUnFolioApres(1, o);
    EXPECT_EQ(Noms(*s), (QStringList{"Nouvelle", "F0", "Nouvelle", "F1", "F2", "Nouvelle"}));
    EXPECT_EQ(FolioDuSymbole(*s, QStringLiteral("R2")), 3);
    EXPECT_EQ(Comptes(*s, 2), Aucun);

    // The junction sits on sheet 9 while only sheets 0 to 5 exist; inserting at 6 leaves it at 9,
    // since only objects of existing sheets are renumbered.
    TJonction* perdue = AjouterJonction(*s, 9, TPoint(1, 1));
    s->InsererUnFolioAvant(6, o);
    EXPECT_EQ(perdue->GetFolio(), 9);
    s->SupprimerUnFolio(6);

    const QStringList avant = Lignes(*s);
    // Valid positions run from 0 to Count (6 here); 7 and -1 throw and leave the saved lines of
    // the document as they were.
    EXPECT_THROW(s->InsererUnFolioAvant(7, o), EListError);
    EXPECT_THROW(s->InsererUnFolioAvant(-1, o), EListError);
    EXPECT_TRUE(MemesLignes(Lignes(*s), avant));
}

TEST(SchemaFeuilles, SupprimerUneFeuilleRameneLesSuivantes)
{
    const auto s = Document(3);
    // An object read on a sheet the document does not have stays where it is.
    TJonction* perdue = AjouterJonction(*s, 7, TPoint(1, 1));
    // Deleting sheet 1 removes its objects (R2 is gone) and brings sheet 2's objects down to 1, so
    // index 2 is empty. The command lines of sheet 1 go too, leaving 2 of 3.
    s->SupprimerUnFolio(1);
    EXPECT_EQ(perdue->GetFolio(), 7);
    EXPECT_EQ(Noms(*s), (QStringList{"F0", "F2"}));
    EXPECT_EQ(FolioDuSymbole(*s, QStringLiteral("R2")), -1);
    EXPECT_EQ(FolioDuSymbole(*s, QStringLiteral("R3")), 1);
    EXPECT_EQ(Comptes(*s, 0), UnDeChaque);
    EXPECT_EQ(Comptes(*s, 1), UnDeChaque);
    EXPECT_EQ(Comptes(*s, 2), Aucun);
    EXPECT_EQ(s->ListWc.Count(), 2);
    // Only sheets 0 and 1 remain, so 2 is out of range.
    EXPECT_THROW(s->SupprimerUnFolio(2), EListError);

    // Erasing empties the sheet's objects but keeps the sheet itself.
    s->EffacerUnFolio(0);
    EXPECT_EQ(Comptes(*s, 0), Aucun);
    EXPECT_EQ(s->ListFo.Count(), 2);
}

TEST(SchemaFeuilles, ReordonnerEnDeuxPassesParDesIndexTemporaires)
{
    // The sheet order dialog puts the sheet of order o at position i by way
    // of index N + i, so that objects of two sheets never meet on one index.
    const auto s = Document(3);
    // With n = 3 the first pass moves sheet 2 to 3, sheet 0 to 4 and sheet 1 to 5; the second
    // brings 3, 4, 5 to 0, 1, 2. No temporary index ever equals a real one.
    const int futur[] = {2, 0, 1};  // the sheet of order futur[i] goes to i
    const int n = s->ListFo.Count();
    for (int i = 0; i < n; ++i)
        s->ChangerDeFolio(futur[i], n + i);
    for (int i = 0; i < n; ++i)
        s->ChangerDeFolio(n + i, i);
    std::vector<TFolio*> ordre;
    for (int i : futur)
        ordre.push_back(s->ListFo.Folio(i));
    // The sheet list is rebuilt in the new order, and InitOrdreFolio then renumbers each sheet's
    // order to its position.
    s->ListFo.Clear();
    for (TFolio* f : ordre)
        s->ListFo.Add(f);
    s->ListFo.InitOrdreFolio();
    EXPECT_EQ(Noms(*s), (QStringList{"F2", "F0", "F1"}));
    EXPECT_EQ(FolioDuSymbole(*s, QStringLiteral("R3")), 0);
    EXPECT_EQ(FolioDuSymbole(*s, QStringLiteral("R1")), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Comptes(*s, i), UnDeChaque);
}

TEST(SchemaFeuilles, MemeMiseEnPageQueLaPremiereDuSet)
{
    const auto s = Document(3);
    TSetFolio tous = s->ListFo.SetFolioTous();
    // Every sheet of the set is compared with the first one; turning sheet 2 to landscape is
    // enough to make them differ.
    EXPECT_TRUE(s->FolioMemeMiseEnPage(tous));
    s->ListFo.Folio(2)->Orientation = poLandscape;
    EXPECT_FALSE(s->FolioMemeMiseEnPage(tous));
    EnleverFolioDuSet(2, tous);
    AjouterFolioAuSet(40, tous);  // not a sheet: nothing to compare
    EXPECT_TRUE(s->FolioMemeMiseEnPage(tous));
}

// ---- copies of sheets -----------------------------------------------------------

TEST(SchemaFeuilles, DupliquerUneFeuille)
{
    const auto s = Document(3);
    AjouterSymbole(*s, 0, TPoint(9000, 9000), QStringLiteral("R9"));
    // Duplicating a sheet onto itself adds nothing.
    s->DupliquerUnFolio(2, 2);
    EXPECT_EQ(Comptes(*s, 2), UnDeChaque);

    // Sheet 0 now holds R1 and R9, so sheet 1 goes from 1 to 3 symbols, and from 1 to 2 wires and
    // 2 logos. Command lines and title-block texts are not copied.
    s->DupliquerUnFolio(0, 1);
    EXPECT_EQ(s->ListS.NombreObjet(0), 2);
    EXPECT_EQ(s->ListS.NombreObjet(1), 3);
    EXPECT_EQ(s->ListWc.NombreObjet(1), 1);  // command lines stay
    EXPECT_EQ(s->ListF.NombreObjet(1), 2);
    EXPECT_EQ(s->ListLo.NombreObjet(1), 2);
    EXPECT_EQ(s->ListFo.Folio(1)->LCartoucheTex.Count(), 1);  // so does the title block
    // The copies are new objects, symbols with their texts on the new sheet.
    const TSymbole* copie = s->ListS.GetSymbole(s->ListS.Count() - 1);
    EXPECT_EQ(copie->Champ[1].Text, QStringLiteral("R9"));
    EXPECT_EQ(copie->GetFolio(), 1);
    const TSymbole* copieR1 = s->ListS.GetSymbole(s->ListS.Count() - 2);
    EXPECT_EQ(copieR1->Champ[1].Text, QStringLiteral("R1"));
    ASSERT_EQ(copieR1->LTe.Count(), 1);
    EXPECT_EQ(copieR1->LTe.Texte(0)->GetFolio(), 1);
    EXPECT_NE(copieR1, s->ListS.GetSymbole(0));

    const auto t = Document(3);
    TSetFolio cibles;
    for (int i : {0, 1, 2})
        AjouterFolioAuSet(i, cibles);
    // The source sheet 0 in the target set is skipped; sheets 1 and 2 each gain sheet 0's one
    // symbol.
    t->DupliquerTout(0, cibles);
    EXPECT_EQ(t->ListS.NombreObjet(0), 1);
    EXPECT_EQ(t->ListS.NombreObjet(1), 2);
    EXPECT_EQ(t->ListS.NombreObjet(2), 2);

    TSchema autre;
    AjouterFolio(autre, QStringLiteral("X"));
    AjouterFolio(autre, QStringLiteral("Y"));
    // Copying from another document: t's sheet 2 holds 2 symbols after DupliquerTout, and these
    // reach autre's sheet 1 without command lines.
    autre.DupliquerUnFolio(*t, 2, 1, nullptr);
    EXPECT_EQ(Comptes(autre, 0), Aucun);
    EXPECT_EQ(autre.ListS.NombreObjet(1), 2);
    EXPECT_EQ(autre.ListWc.NombreObjet(1), 0);
}

// ---- extraction and rotation ----------------------------------------------------

TEST(SchemaFeuilles, ExtractionParFeuille)
{
    const auto s = Document(3);
    TRecordListSch r;
    CreerRecordListSch(r);
    // The record receives the document's own objects of sheet 1, not copies, as the pointer check
    // below shows; its sheet list stays empty.
    s->GarderSelonFolio(r, 1);
    EXPECT_EQ(r.ListFo.Count(), 0);
    for (TListObjet* l :
         std::initializer_list<TListObjet*>{&r.ListS, &r.ListF, &r.ListJ, &r.ListLa, &r.ListE, &r.ListT, &r.ListDst,
                                            &r.ListDat, &r.ListDcb, &r.ListLo, &r.ListZt, &r.ListZn, &r.ListWc}) {
        ASSERT_EQ(l->Count(), 1);
        const auto* af = dynamic_cast<const TAvecFolio*>((*l)[0]);
        // A logo is not a TAvecFolio, so its sheet is read from its Folio field instead.
        EXPECT_TRUE(af ? af->GetFolio() == 1 : dynamic_cast<const TLogoDV*>((*l)[0])->Folio == 1);
    }
    EXPECT_EQ(r.ListS[0], s->ListS[1]);
    // Freeing the record leaves the document's objects in place: it still has 3 symbols.
    LibererRecordListSch(r);
    EXPECT_EQ(s->ListS.Count(), 3);

    TSetFolio deux;
    AjouterFolioAuSet(0, deux);
    AjouterFolioAuSet(2, deux);
    TListSym ls;
    TListFBu lf;
    TListJon lj;
    TListLab ll;
    TListEntB le;
    TListObjetAF lw;
    // Only net objects of sheets 0 and 2 are gathered, in document order, so the second symbol is
    // the document's third.
    s->GarderNetSelonFeuille(ls, lf, lj, ll, le, lw, deux);
    EXPECT_EQ(ls.Count(), 2);
    EXPECT_EQ(lw.Count(), 2);
    EXPECT_EQ(ls[1], s->ListS[2]);
}

TEST(SchemaFeuilles, RecordRecreeEtLibereSansToucherAuxObjets)
{
    // The table reaches fourteen distinct lists of the document and of the
    // record.
    TRecordListSch r;
    auto s = Document(2);
    std::set<const void*> listes;
    // Each list descriptor reaches one list in the document and the matching one in the record;
    // all addresses being distinct means no two descriptors share a list.
    PourChaqueListeSch([&](const auto& d) {
        listes.insert(&d.Dans(*s));
        listes.insert(&d.Dans(r));
    });
    EXPECT_EQ(listes.size(), 2u * NbListesSch);

    s->GarderSelonFolio(r, 1);
    r.ListS.CodeDeTri = 3;
    // Recreating resets the record, including the sort code, to 0, and leaves the document's
    // objects untouched.
    CreerRecordListSch(r);  // a record used before starts again with new lists
    PourChaqueListeSch([&](const auto& d) { EXPECT_TRUE(d.Dans(r).IsVide()); });
    EXPECT_EQ(r.ListS.CodeDeTri, 0);
    EXPECT_EQ(Comptes(*s, 1), UnDeChaque);

    s->GarderSelonFolio(r, 0);
    EXPECT_EQ(r.ListF[0], s->ListF[0]);
    LibererRecordListSch(r);
    PourChaqueListeSch([&](const auto& d) { EXPECT_TRUE(d.Dans(r).IsVide()); });
    EXPECT_EQ(Comptes(*s, 0), UnDeChaque);
    // The record holds nothing of the document any more: it outlives it.
    s.reset();
    // The freed record is filled again from a new document after the old one is gone.
    s = Document(1);
    s->GarderSelonFolio(r, 0);
    EXPECT_EQ(r.ListT.Count(), 1);
}

TEST(SchemaFeuilles, RotationDeToutEtAgrandissementDeLaFeuilleActive)
{
    const auto s = Document(2);
    s->Tourner(TPoint(0, 0), 90);  // command lines are skipped (they cannot turn)
    const TFilBus* f = s->ListF.FilBus(0);
    // Turning about the origin moves each sheet's wire ends; command lines are left out.
    EXPECT_FALSE(f->A1 == TPoint(3000, 5000));
    EXPECT_FALSE(s->ListF.FilBus(1)->A1 == TPoint(3100, 5000));
    const TSymbole* sy = s->ListS.GetSymbole(0);
    EXPECT_EQ(sy->Champ[2].Pos.X, sy->Champ[1].Pos.X);  // fields restacked under the first

    const auto t = Document(2);
    t->Dive.FActif = 1;
    // Only active sheet 1 is enlarged: sheet 0's wire end stays at (5000, 5000), and sheet 1's
    // (5100, 5000) doubles to (10200, 10000).
    t->Agrandir(2.0, true, dirHV);
    EXPECT_EQ(t->ListF.FilBus(0)->A2, TPoint(5000, 5000));
    EXPECT_EQ(t->ListF.FilBus(1)->A2, TPoint(10200, 10000));
}

// ---- sheet texts ----------------------------------------------------------------

TEST(SchemaTextes, TextesDesFeuillesEtDesEnsembles)
{
    const auto s = Document(3);
    s->ListFo.Folio(1)->Nom = QStringLiteral("Alimentation");
    s->Dive.FActif = 1;
    // The visible text is position/count of the active sheet; argument 0 adds its name, and a
    // document with no sheets gives an empty string.
    EXPECT_EQ(s->TexteFolioVisible(1), QStringLiteral("2/3"));
    EXPECT_EQ(s->TexteFolioVisible(0), QStringLiteral("2/3 - Alimentation"));
    EXPECT_EQ(TSchema().TexteFolioVisible(0), QString());
    EXPECT_EQ(s->TexteFolio(2, 1), QStringLiteral("Feuille 3"));
    EXPECT_EQ(s->TexteFolio(2, 2), QStringLiteral("Feuille: 3"));
    EXPECT_EQ(s->TexteFolio(2, 0), QString());
    EXPECT_EQ(s->TexteFolioPublic(1), QStringLiteral("2 - Alimentation"));
    EXPECT_EQ(s->NumeroFolio(2), QStringLiteral("3"));
    // Index 3 is past the last sheet.
    EXPECT_EQ(s->NumeroFolio(3), QStringLiteral("Erreur"));
    // The next number is count + 1 on at least two digits: 3 sheets give 04, 9 give 10.
    EXPECT_EQ(s->NouveauNumeroFolio(), QStringLiteral("04"));
    const auto neuf = Document(9);
    EXPECT_EQ(neuf->NouveauNumeroFolio(), QStringLiteral("10"));

    QStringList items{QStringLiteral("déjà")};
    int selection = -1;
    // Entries are appended after the existing item; the selection is the active sheet's place in
    // the whole list, here 2 behind the first item.
    s->RemplirComboBoxFolio(items, true, selection);
    EXPECT_EQ(items, (QStringList{"déjà", "01 - F0", "02 - Alimentation", "03 - F2"}));
    EXPECT_EQ(selection, 2);

    auto ens = [](std::initializer_list<int> membres) {
        TSetFolio e;
        for (int m : membres)
            AjouterFolioAuSet(m, e);
        return e;
    };
    const auto cinq = Document(5);
    struct Cas
    {
        const TSchema* doc;
        TSetFolio set;
        int code;
        const char* attendu;
    };
    // Code 2 gives count/total plus the members, Toutes for all and Aucune for none; with 5 of 9
    // sheets only [Sélection] is written. Code 0 lists the sheets with a final period and marks a
    // non-sheet 7 as Erreur; code 5 drops the period, codes 3 and 4 add a prefix, and 6 gives
    // nothing.
    const Cas cas[] = {
        {s.get(), ens({0, 1, 2}), 2, "3/3  |  Feuilles 1+2+3"},
        {cinq.get(), ens({0, 1, 2, 3, 4}), 2, "5/5  |  Toutes"},
        {cinq.get(), ens({0, 1, 4}), 2, "3/5  |  Feuilles 1+2+5"},
        {cinq.get(), ens({3}), 2, "1/5  |  Feuille 4"},
        {cinq.get(), ens({}), 2, "0/5  |  Aucune"},
        {neuf.get(), ens({0, 1, 2, 3, 4}), 2, "5/9  |  [Sélection]"},
        {s.get(), ens({}), 1, "[Aucune]"},
        {s.get(), ens({0, 1, 2}), 1, "Toutes"},
        {s.get(), ens({}), 0, ""},
        {s.get(), ens({0, 2}), 0, "1, 3."},
        {s.get(), ens({0, 2, 7}), 0, "1, 3, Erreur."},
        {s.get(), ens({0, 2}), 5, "1, 3"},
        {s.get(), ens({0, 2}), 3, "Visibles: 2/3  |  Feuilles 1+3"},
        {s.get(), ens({1}), 4, "Sélectionnée: 1/3  |  Feuille 2"},
        {s.get(), ens({1}), 6, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.doc->TexteSetFolio(c.set, c.code, c.doc->ListFo.Count()), QString::fromUtf8(c.attendu))
            << c.attendu;
}

// ---- configuring a new sheet ----------------------------------------------------

TEST(SchemaNouvelleFeuille, PageViergeOuPriseSurLaFeuilleVisible)
{
    const auto s = Document(2);
    TOptionNouveauFolio v = Choix(onf_Vierge, QStringLiteral("Vierge"));
    v.Vierge.DimFormat = ftA3;
    v.Vierge.Orientation = poLandscape;
    s->AjouterUnFolio(v);
    const TFolio* f = s->ListFo.Folio(2);
    EXPECT_EQ(f->Nom, QStringLiteral("Vierge"));
    EXPECT_EQ(f->Ordre(), 2);
    // The A3 size turned to landscape, width first, with no title-block text on a blank sheet.
    EXPECT_EQ(f->DimPage, TPoint(42000, 29700));
    EXPECT_TRUE(f->LCartoucheTex.IsVide());

    TFolio* actif = s->ListFo.Folio(1);
    actif->DimFormat = ftA2;
    actif->AffecterDimPage();
    actif->Numero = QStringLiteral("ancien");
    s->Dive.FActif = 1;
    TOptionNouveauFolio o = Choix(onf_Visible, QStringLiteral("Copie"));
    o.Visible.MiseEnPage = true;
    o.Visible.Cartouche = true;
    o.Visible.CadreRepere = true;
    // The visible sheet is active sheet 1, and its layout, title block and frame are copied into
    // the sheet inserted at 0; its number comes from the options and none of its objects are
    // copied.
    s->InsererUnFolioAvant(0, o);
    EXPECT_EQ(Noms(*s), (QStringList{"Copie", "F0", "F1", "Vierge"}));
    const TFolio* n = s->ListFo.Folio(0);
    EXPECT_EQ(n->DimFormat, ftA2);
    EXPECT_EQ(n->Numero, QStringLiteral("N"));
    EXPECT_EQ(n->LCartoucheTex.Count(), 1);
    EXPECT_EQ(Comptes(*s, 0), Aucun);

    // The first sheet of a document has nothing but itself to copy.
    TSchema vide;
    // With no visible sheet, the sheet is still added.
    vide.AjouterUnFolio(o);
    EXPECT_EQ(Noms(vide), QStringList{"Copie"});
}

class SchemaModele : public ::testing::Test
{
protected:
    TDossiersTemporaires dossiers;
    TEnregistreurMessages messages;

    // Template names in the options are resolved in this folder, as the message in
    // ModeleDePlusieursFeuillesInforme shows: root followed by the name.
    void SetUp() override { OptionDossier.DV_RepMod = dossiers.Racine(); }

    /// A template of n sheets, sheet i holding i + 1 texts.
    void EcrireModele(const QString& nom, int n)
    {
        TSchema m;
        for (int i = 0; i < n; ++i) {
            TFolio* f = AjouterFolio(m, QStringLiteral("M%1").arg(i));
            f->DimFormat = ftA1;
            f->AffecterDimPage();
            auto t = std::make_unique<TTexte>(i, TPoint(200, 200), QString(), QString(), 0, PoliceDefaut);
            t->IndexChamp = 6;  // the sheet's name, refreshed when the template is read
            Ajouter(f->LCartoucheTex, std::move(t));
            for (int k = 0; k <= i; ++k)
                AjouterTexte(m, i, TPoint(1000 * k, 1000), QStringLiteral("t%1").arg(k));
            // One command line per template sheet; FeuilleUniqueDUnModele shows these are not
            // brought in.
            AjouterCommande(m, i, QStringLiteral(".op"));
        }
        m.FileName = dossiers.Racine() + nom;
        m.EcrireFichier();
    }
};

TEST_F(SchemaModele, FeuilleUniqueDUnModele)
{
    EcrireModele(QStringLiteral("un.dm5"), 1);
    const auto s = Document(2);
    TOptionNouveauFolio o = Choix(onf_Modele, QStringLiteral("Du modèle"));
    o.Modele.FileName = QStringLiteral("un.dm5");
    // A one-sheet template raises no message.
    o.Modele.FolioActif = 4;  // not a sheet of the template: its first sheet
    s->InsererUnFolioApres(0, o);
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(Noms(*s), (QStringList{"F0", "Du modèle", "F1"}));
    const TFolio* f = s->ListFo.Folio(1);
    EXPECT_EQ(f->DimFormat, ftA1);
    EXPECT_EQ(f->Numero, QStringLiteral("N"));
    ASSERT_EQ(f->LCartoucheTex.Count(), 1);
    // The refreshed text holds the template sheet's name M0, not the new sheet's name.
    EXPECT_EQ(f->LCartoucheTex.Objet<TTexte>(0)->Text[0], QStringLiteral("M0"));
    EXPECT_EQ(s->ListT.NombreObjet(1), 1);
    EXPECT_EQ(s->ListWc.NombreObjet(1), 0);
    EXPECT_EQ(Comptes(*s, 2), UnDeChaque);
}

TEST_F(SchemaModele, ModeleDePlusieursFeuillesInforme)
{
    EcrireModele(QStringLiteral("trois.dm5"), 3);
    const auto s = Document(1);
    TOptionNouveauFolio o = Choix(onf_Modele, QStringLiteral("Trois"));
    o.Modele.FileName = QStringLiteral("trois.dm5");
    // Index 2 picks the third template sheet, M2, with its 3 texts; the new sheet still takes its
    // name from the options.
    o.Modele.FolioActif = 2;
    s->AjouterUnFolio(o);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, mtInformation);
    EXPECT_EQ(messages.Messages[0].Texte,
              QStringLiteral("Le modèle choisi comporte plus d'une feuille.\r( ") + dossiers.Racine()
                  + QStringLiteral("trois.dm5 )\r\rSeule la feuille sélectionnée de ce modèle sera prise en "
                                   "compte.\r\rFeuille sélectionnée: 3 - M2"));
    EXPECT_EQ(s->ListT.NombreObjet(1), 3);
    EXPECT_EQ(s->ListFo.Folio(1)->Nom, QStringLiteral("Trois"));
}

TEST_F(SchemaModele, ModeleIlisibleNeChangeRien)
{
    QFile f(dossiers.Racine() + QStringLiteral("abime.dm5"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file that cannot be read as a template.
    f.write(EnAnsi(QStringLiteral("x\r\n¤#NombreFolio¤\r\nn·\r\n¤#FIN¤\r\n")));
    f.close();
    const auto s = Document(3);
    const QStringList avant = Lignes(*s);
    TOptionNouveauFolio o = Choix(onf_Modele, QStringLiteral("Abîmé"));
    o.Modele.FileName = QStringLiteral("abime.dm5");
    // Inserting and adding both throw, and the document's saved lines stay exactly as before.
    EXPECT_THROW(s->InsererUnFolioAvant(1, o), EErreurFichier);
    EXPECT_THROW(s->AjouterUnFolio(o), EErreurFichier);
    EXPECT_TRUE(MemesLignes(Lignes(*s), avant));
}
