// The editor window's life: creation in its five ways, reading, the close
// question, the preview written when it goes, and its two timers.

#include "childessai.h"
#include "donneesessai.h"

#include "editor/annuler.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"

#include "foundation_ui/executeurscripte.h"
#include "support/echecsecriture.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

namespace {

const QString TexteQuestion = QStringLiteral("\r\rCe fichier a été modifié, mais pas sauvé.\r\rSauver ce fichier ?");

// Expected text of the warning for a missing document: the path sits between a quote-and-space
// pair, and two \r follow it.
QString Introuvable(const QString& AChemin)
{
    return QStringLiteral("\" ") + AChemin + QStringLiteral(" \"\r\rCe fichier est introuvable.");
}

// ---- creation ----

TEST_F(ChildTest, NouveauSchemaSansImprimante)
{
    // Param 1 makes a new schema. With no printer set up, the sheet is A4 portrait in hundredths
    // of a millimetre (21000 by 29700) with all four margins at zero. The given name serves as
    // file name, window title and the main window's entry.
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    ASSERT_EQ(c->Sch->ListFo.Count(), 1);
    const TFolio* f = c->Sch->GetFolio(0);
    EXPECT_EQ(f->Nom, QStringLiteral("Feuille 1"));
    EXPECT_EQ(f->Numero, QStringLiteral("01"));
    EXPECT_EQ(f->Modele, 3);
    EXPECT_EQ(f->DimPage, TPoint(21000, 29700));
    EXPECT_EQ(f->Orientation, poPortrait);
    EXPECT_EQ(f->MargeH, 0);
    EXPECT_EQ(f->MargeB, 0);
    EXPECT_EQ(f->MargeD, 0);
    EXPECT_EQ(f->MargeG, 0);
    EXPECT_TRUE(c->GetNewFile());
    EXPECT_EQ(c->GetTypeDuFichier(), tfSchema);
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(c->Sch->FileName, QStringLiteral("Schéma 0"));
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Schéma 0"));
    EXPECT_EQ(MDI.Fenetres.at(c.get()), QStringLiteral("Schéma 0"));
    EXPECT_TRUE(Messages.Messages.empty());
}

// The fake printer's fields are the two offsets, the resolution, the paper size in printer pixels,
// and the orientation.
TEST_F(ChildTest, NouveauSchemaPrendLePapierDeLImprimante)
{
    // 600 dpi, A4 loaded in landscape: offsets of 100 and 50 printer pixels.
    ImprimanteEssai imprimante({100, 50, 600, 7016, 4960, poLandscape});
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    const TFolio* f = c->Sch->GetFolio(0);
    // 7016 px / 600 dpi * 25.4 = 297.01 mm, so 29701; 4960 px gives 209.97 mm, so 20997.
    EXPECT_EQ(f->DimPage, TPoint(29701, 20997));
    EXPECT_EQ(f->Orientation, poLandscape);
    // Whole millimetres, never more than the printer's offset.
    EXPECT_EQ(f->MargeH, 200);
    EXPECT_EQ(f->MargeB, 200);
    EXPECT_EQ(f->MargeD, 400);
    EXPECT_EQ(f->MargeG, 400);
}

TEST_F(ChildTest, NouveauModele)
{
    // Param 4 makes a new template. It differs from a schema in its sheet number "1" (not "01"),
    // its model index 0 and its file type.
    auto c = Creer(4, QStringLiteral("Modèle 0"));
    ASSERT_EQ(c->Sch->ListFo.Count(), 1);
    const TFolio* f = c->Sch->GetFolio(0);
    EXPECT_EQ(f->Nom, QStringLiteral("Feuille 1"));
    EXPECT_EQ(f->Numero, QStringLiteral("1"));
    EXPECT_EQ(f->Modele, 0);
    EXPECT_EQ(f->DimPage, TPoint(21000, 29700));
    EXPECT_EQ(c->GetTypeDuFichier(), tfModele);
    EXPECT_TRUE(c->GetNewFile());
}

TEST_F(ChildTest, NouveauSchemaDUnModele)
{
    const QString modele = Chemin(QStringLiteral("normal.dm5"));
    EcrireDocument(modele, 3);
    // Param 2 starts a schema from the template file given as third argument. The file written
    // here has three sheets with six symbols each. The window takes the schema name, not the
    // template's path, and nothing goes into the recent files.
    auto c = Creer(2, QStringLiteral("Schéma 4"), modele);
    EXPECT_EQ(c->Sch->ListFo.Count(), 3);
    EXPECT_EQ(c->Sch->ListS.Count(), 3 * 6);
    EXPECT_EQ(c->Sch->FileName, QStringLiteral("Schéma 4"));
    EXPECT_TRUE(c->GetNewFile());
    EXPECT_EQ(c->GetTypeDuFichier(), tfSchema);
    // Marked modified only to enable the save button.
    EXPECT_FALSE(c->Dirty);
    EXPECT_TRUE(MDI.BoutonSauver);
    EXPECT_TRUE(MDI.DerniersFichiers.empty());
}

TEST_F(ChildTest, OuvrirUnSchema)
{
    // Index 5 of the start zoom table stands for a zoom of 2.
    Options.Demarre.Zoom = 5;  // start at x 2
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    {
        auto s = GenererSchemaFeuillesA4(2, 2, 3);
        // Views stored in the file give way to the start view.
        s->GetFolio(1)->Vue.Act = TVue{70, 90, 4.0};
        s->GetFolio(1)->Vue.Old[2] = TVue{7, 9, 6.0};
        s->FileName = doc;
        s->EcrireFichier();
    }
    // Param 3 opens an existing schema; the fourth argument true is the "ajout" named below, which
    // records the file and its folder in the recent lists.
    auto c = Creer(3, doc, QString(), true);
    ASSERT_EQ(c->Sch->ListFo.Count(), 2);
    EXPECT_FALSE(c->GetNewFile());
    EXPECT_FALSE(c->Dirty);
    EXPECT_DOUBLE_EQ(c->Zoom, 2.0);
    for (int i = 0; i < 2; ++i) {
        const TVuesFolio& v = c->Sch->GetFolio(i)->Vue;
        // Every view, the active one and Old[1] to Old[3], is reset to the origin at the start
        // zoom, whatever the file held.
        EXPECT_EQ(v.Act, (TVue{0, 0, 2.0})) << i;
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(v.Old[k], (TVue{0, 0, 2.0})) << i << " " << k;
    }
    EXPECT_EQ(MDI.DerniersFichiers, std::vector<QString>{doc});
    EXPECT_EQ(MDI.DerniersDossiers, std::vector<QString>{Sortie.path() + u'/'});
    // The main window's lists follow the document.
    EXPECT_GE(MDI.NbForcerListeFolio, 1);
    ASSERT_FALSE(MDI.ListesFolio.empty());
    EXPECT_EQ(MDI.ListesFolio.back(), c->Sch.get());

    // Without "ajout" and for a template, the recent lists stay as they are.
    MDI.DerniersFichiers.clear();
    // Same file opened without "ajout", then by Param 5 as a template; neither touches the recent
    // files.
    auto sans = Creer(3, doc, QString(), false);
    auto modele = Creer(5, doc, QString(), true);
    EXPECT_EQ(modele->GetTypeDuFichier(), tfModele);
    EXPECT_FALSE(modele->GetNewFile());
    EXPECT_TRUE(MDI.DerniersFichiers.empty());
}

// A file that is not there is told, and no window opens on nothing (no
// sheet to draw on, a save that would write a document without one).
TEST_F(ChildTest, FichierAbsentNOuvreAucuneFenetre)
{
    const QString absent = Chemin(QStringLiteral("absent.dv5"));
    // Param 2 uses the missing path as its template, Params 3 and 5 as the document itself.
    for (int param : {2, 3, 5}) {
        Messages.Messages.clear();
        MDI.DerniersFichiers.clear();
        try {
            // The window is built directly, not through Creer, so the constructor's exception
            // reaches this catch. ADD_FAILURE rather than FAIL keeps the loop going over the other
            // Params.
            TChild c(nullptr, param, param == 2 ? QStringLiteral("Schéma 1") : absent, absent, true);
            ADD_FAILURE() << "a window opened on a missing file, Param " << param;
        } catch (const EDocumentIntrouvable&) {
        }
        // Exactly one warning per attempt, and no trace is left in the window list, the main
        // window's entries, the ShowItems calls or the recent files.
        ASSERT_EQ(Messages.Messages.size(), 1u) << param;
        EXPECT_EQ(Messages.Messages[0].Texte, Introuvable(absent));
        EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
        EXPECT_TRUE(TChild::Fenetres().isEmpty()) << param;
        EXPECT_TRUE(MDI.Fenetres.empty()) << param;
        EXPECT_TRUE(MDI.ShowItemsAppels.empty()) << param;
        EXPECT_TRUE(MDI.DerniersFichiers.empty()) << param;
    }
}

// A file read without an error but holding no sheet (empty, blank lines
// only, or objects whose sheets were never written) opens as a new document
// does, with one empty sheet of its kind; its objects of sheet 0 show there
// and a save writes the sheet.
TEST_F(ChildTest, FichierSansFeuilleSOuvreSurUneFeuilleVide)
{
    const QString avecSymbole = Chemin(QStringLiteral("symbole.dv5"));
    {
        // A schema with one symbol on sheet 0 but no sheet added, so the file written holds
        // objects and no sheet.
        TSchema s;
        s.ListS.Add(NouveauSymboleGenere(0, TPoint(2000, 2400), 1, false));
        s.FileName = avecSymbole;
        s.EcrireFichier();
    }
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        int param;
        QString numero;
        int symboles;
    };
    // Cases by field: file, bytes to write, Param, expected sheet number, expected symbol count. A
    // template opened by Param 2 numbers its sheet "01" as a schema does, while Param 5 gives "1".
    const Cas cas[] = {
        {"vide.dv5", QByteArray(), 3, QStringLiteral("01"), 0},
        {"lignes.dv5", QByteArray("\r\n\r\n\n"), 3, QStringLiteral("01"), 0},
        {"vide.dm5", QByteArray(), 5, QStringLiteral("1"), 0},
        {"modele_vide.dm5", QByteArray(), 2, QStringLiteral("01"), 0},
        {"symbole.dv5", QByteArray(), 3, QStringLiteral("01"), 1},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString fichier = Chemin(QString::fromLatin1(k.nom));
        // The symbol file was written above; overwriting it with its empty byte field would lose
        // the symbol.
        if (fichier != avecSymbole) {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(k.octets);
        }
        Messages.Messages.clear();
        MDI.DerniersFichiers.clear();
        auto c = Creer(k.param, k.param == 2 ? QStringLiteral("Schéma 4") : fichier, fichier, true);
        EXPECT_TRUE(Messages.Messages.empty());
        ASSERT_EQ(c->Sch->ListFo.Count(), 1);
        ASSERT_NE(c->Sch->FolioActif(), nullptr);
        EXPECT_EQ(c->Sch->GetFolio(0)->Nom, QStringLiteral("Feuille 1"));
        EXPECT_EQ(c->Sch->GetFolio(0)->Numero, k.numero);
        EXPECT_EQ(c->Sch->ListS.Count(), k.symboles);
        EXPECT_FALSE(c->Dirty);
        // Only Param 3 adds to the recent files.
        EXPECT_EQ(MDI.DerniersFichiers.size(), k.param == 3 ? 1u : 0u);
        if (k.param != 3)
            continue;
        // The sheet is painted (a window without one shows the background
        // alone).
        c->SB->Invalider();
        QApplication::processEvents();
        const QImage& image = c->SB->Image();
        // Any pixel that differs from the top-left one shows that something beyond the background
        // was drawn.
        bool dessine = false;
        for (int y = 0; y < image.height() && !dessine; ++y)
            for (int x = 0; x < image.width() && !dessine; ++x)
                dessine = image.pixel(x, y) != image.pixel(0, 0);
        EXPECT_TRUE(dessine);
        // Saved, the file holds the sheet.
        c->FichierSale();
        ASSERT_TRUE(c->MenuFichierSauver(false));
        TSchema relu;
        relu.FileName = fichier;
        // The file is read back into a fresh schema to count what the save wrote.
        relu.LireFichier(false);
        EXPECT_EQ(relu.ListFo.Count(), 1);
        EXPECT_EQ(relu.ListS.Count(), k.symboles);
    }
}

// Every command copes with a document without sheets, which no opening
// gives any more but a window made with another Param still holds.
TEST_F(ChildTest, CommandesSurUnDocumentSansFeuille)
{
    const QString absent = Chemin(QStringLiteral("absent.dv5"));
    // Param 0 gives a window with no sheet at all. The file name is set afterwards so that
    // commands which use it have a path.
    auto c = Creer(0, absent);
    c->Sch->FileName = absent;
    ASSERT_EQ(c->Sch->ListFo.Count(), 0);
    c->Btn_VueEntier();
    // Of all these calls, only the whole view reports a failure, in status panel 3. The rest must
    // simply return without crashing.
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("Opération impossible: Erreur calcul taille du schéma"));
    c->Btn_VueFeu();
    EXPECT_TRUE(c->ChangerZoom(2, true, true));
    c->ChangerAccro(3, true);
    c->InitMDIState();
    c->MenuMiseEnPage();
    c->TimerCompteurTimer();
    c->TimerVRETimer();
    c->SB->Invalider();
    QApplication::processEvents();
    // No sheet 0 means no preview picture.
    EXPECT_FALSE(c->ApercuFichier_CreerImageApercu());
    c->LancerSimulationDemarrage({absent, QStringLiteral("-ostrune")});
}

TEST_F(ChildTest, DocumentMalFormeNeLaissePasDeFenetre)
{
    const QString doc = Chemin(QStringLiteral("abime.dv5"));
    // A copy of a valid two-sheet schema from the test data is damaged and written out.
    QFile source(QStringLiteral(DRAVOLIN_TEST_DATA "/schema/deux_feuilles.dv5"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray octets = source.readAll();
    // Line 11, the document's origin, gets a letter in a number.
    const QByteArray origine = "400\xB7"
                               "400\xB7"
                               "0\xB7";
    // The literal above is split after each \xB7 because a hex escape would otherwise take in the
    // hex digits that follow it.
    ASSERT_TRUE(octets.contains(origine));
    // Only the first three bytes, the leading "400", are replaced, so the document keeps its
    // length and fails only on that number.
    octets.replace(octets.indexOf(origine), 3, "4x0");
    QFile cible(doc);
    ASSERT_TRUE(cible.open(QIODevice::WriteOnly));
    cible.write(octets);
    cible.close();

    try {
        TChild c(nullptr, 3, doc, QString(), true);
        FAIL() << "a malformed document opened";
    } catch (const EErreurFichier& e) {
        // The exception carries the file and the line where reading stopped, and no window remains
        // afterwards.
        EXPECT_EQ(e.Fichier(), doc);
        EXPECT_EQ(e.Ligne(), 11);
    }
    EXPECT_TRUE(TChild::Fenetres().isEmpty());
    EXPECT_TRUE(MDI.Fenetres.empty());
    EXPECT_TRUE(MDI.DerniersFichiers.empty());
}

TEST_F(ChildTest, IndexDeDemarrageHorsTableauPrennentLeDefaut)
{
    struct Cas
    {
        int zoom, accro;
        double zoomAttendu;
        int accroAttendu;
    };
    // Start zoom indexes 0 to 8 map to 0.2 to 8.0, and snap indexes 0 to 3 map to 400 down to 50.
    // Indexes beyond these ends, or below them as -1, give zoom 1.0 and snap 200.
    for (const Cas& cas : {Cas{9, 4, 1.0, 200}, Cas{-1, -1, 1.0, 200}, Cas{8, 3, 8.0, 50}, Cas{0, 0, 0.2, 400}}) {
        Options.Demarre.Zoom = cas.zoom;
        Options.Demarre.Accro = cas.accro;
        auto c = Creer(1, QStringLiteral("Schéma 0"));
        EXPECT_DOUBLE_EQ(c->Zoom, cas.zoomAttendu) << cas.zoom;
        EXPECT_EQ(c->GetAccro(), cas.accroAttendu) << cas.accro;
    }
}

TEST_F(ChildTest, StyleDeTraitCourant)
{
    auto defaut = Creer(1, QStringLiteral("Schéma 0"));
    // Default line style with no stored value: width 20, clear brush, white interior.
    EXPECT_EQ(defaut->GetCourantTrait().Width, 20);
    EXPECT_EQ(defaut->GetCourantTrait().BrushInt, bsClear);
    EXPECT_EQ(defaut->GetCourantTrait().ColorInt, 0xFFFFFF);

    // The stored style is a list of dot-separated fields under [MDI] courant_trait in ini file 4.
    // The first field gives ColorT, the second Width and the sixth ColorInt.
    TIniFile(NomFichierIni(4))
        .WriteString(QStringLiteral("MDI"), QStringLiteral("courant_trait"), QStringLiteral("255·50·0·1·0·65280·"));
    auto lu = Creer(1, QStringLiteral("Schéma 1"));
    EXPECT_EQ(lu->GetCourantTrait().ColorT, 255);
    EXPECT_EQ(lu->GetCourantTrait().Width, 50);
    EXPECT_EQ(lu->GetCourantTrait().ColorInt, 65280);

    // A damaged value keeps the default rather than stopping every window.
    TIniFile(NomFichierIni(4))
        .WriteString(QStringLiteral("MDI"), QStringLiteral("courant_trait"), QStringLiteral("rouge·"));
    auto abime = Creer(1, QStringLiteral("Schéma 2"));
    EXPECT_EQ(abime->GetCourantTrait().Width, 20);
}

TEST_F(ChildTest, PremiereEtDerniereFenetre)
{
    {
        auto a = Creer(1, QStringLiteral("Schéma 0"));
        // ShowItems(true) is called only when the first window opens. A second window, and closing
        // one while another remains, add no call.
        EXPECT_EQ(MDI.ShowItemsAppels, std::vector<bool>{true});
        auto b = Creer(1, QStringLiteral("Schéma 1"));
        EXPECT_EQ(MDI.ShowItemsAppels, std::vector<bool>{true});
        EXPECT_EQ(TChild::Fenetres(), (QList<TChild*>{a.get(), b.get()}));
        a.reset();
        EXPECT_EQ(MDI.ShowItemsAppels, std::vector<bool>{true});
        EXPECT_EQ(MDI.Fenetres.size(), 1u);
    }
    // Closing the last window calls ShowItems(false) and resets the undo caption. By then two
    // windows have gone, and the fake has counted two calls of each kind.
    EXPECT_EQ(MDI.ShowItemsAppels, (std::vector<bool>{true, false}));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler la dernière action"));
    EXPECT_TRUE(MDI.Fenetres.empty());
    EXPECT_EQ(MDI.NbRelever, 2);
    EXPECT_EQ(MDI.NbApercus, 2);
}

TEST_F(ChildTest, ActivationMetLaFenetrePrincipaleAJour)
{
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    // A fresh fake, so that only what FormActivate sends is recorded.
    MDI = MDIEditeurFactice();
    c->ChangerAccro(2, false);
    c->ChangerZoom(4, false, false);
    c->FormActivate();
    // Activation sends mode button -1, the window's snap and zoom, its document to both lists, and
    // a disabled undo with its default caption.
    EXPECT_EQ(MDI.BoutonsMode, std::vector<int>{-1});
    EXPECT_EQ(MDI.Accros.back(), 2);
    EXPECT_DOUBLE_EQ(MDI.Zooms.back(), 4);
    EXPECT_EQ(MDI.ListesFolio.back(), c->Sch.get());
    EXPECT_EQ(MDI.Outils.back(), c->Sch.get());
    EXPECT_FALSE(MDI.AnnulerValide);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler la dernière action"));
}

// ---- closing ----

class Fermeture : public ChildTest
{
protected:
    /// An existing document, opened and then modified.
    std::unique_ptr<TChild> OuvrirModifie(const QString& ADoc)
    {
        // A text is added and the window marked modified, so closing has unsaved work to ask
        // about.
        EcrireDocument(ADoc);
        auto c = Creer(3, ADoc);
        c->Sch->ListT.Add(new TTexte(0, TPoint(1000, 1000), QStringLiteral("ajouté"), QString(), 0, PoliceDefaut));
        c->FichierSale();
        return c;
    }
    static bool FichierContient(const QString& AFichier, const QString& ATexte)
    {
        QFile f(AFichier);
        // False too when the file cannot be opened. The bytes are converted from ANSI before the
        // search, as the document file is written.
        return f.open(QIODevice::ReadOnly) && DepuisAnsi(f.readAll()).contains(ATexte);
    }
};

TEST_F(Fermeture, QuestionEtReponses)
{
    struct Cas
    {
        TModalResult reponse;
        TCloseAction action;
        bool sauve;
    };
    // Yes saves and lets the window go, No lets it go unsaved, and Cancel keeps it. Each reply
    // gets its own file, named by its numeric value.
    for (const Cas& cas : {Cas{mrYes, caFree, true}, Cas{mrNo, caFree, false}, Cas{mrCancel, caNone, false}}) {
        const QString doc = Chemin(QStringLiteral("plan%1.dv5").arg(cas.reponse));
        auto c = OuvrirModifie(doc);
        Messages.Messages.clear();
        Messages.Reponses = {cas.reponse};
        EXPECT_EQ(c->Fermer(), cas.action) << cas.reponse;
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_EQ(Messages.Messages[0].Texte, u'"' + doc + u'"' + TexteQuestion);
        EXPECT_EQ(Messages.Messages[0].Kind, mtConfirmation);
        EXPECT_EQ(Messages.Messages[0].Buttons, mbYesNoCancel);
        EXPECT_EQ(FichierContient(doc, QStringLiteral("ajouté")), cas.sauve) << cas.reponse;
        // Only a save clears the modified mark; after No the window is freed still marked.
        EXPECT_EQ(c->Dirty, !cas.sauve);
    }
}

TEST_F(Fermeture, SansModificationPasDeQuestion)
{
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    EXPECT_EQ(c->Fermer(), caFree);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(Fermeture, OuiPuisSauverSousAnnuleGardeLaFenetre)
{
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    c->FichierSale();
    Messages.Reponses = {mrYes};
    // Every dialog shown while the executor lives runs this lambda. Here the Save As dialog that a
    // new file needs is refused.
    TExecuteurScripte executeur([](QDialog& d) {
        EXPECT_NE(dynamic_cast<QFileDialog*>(&d), nullptr);
        d.reject();
    });
    EXPECT_EQ(c->Fermer(), caNone);
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(c->GetNewFile());

    // The close box of the window asks the same and keeps it open.
    Messages.Reponses = {mrYes};
    // The executor still refuses the dialog, so close() leaves the window shown.
    c->close();
    EXPECT_TRUE(c->isVisible());
}

TEST_F(Fermeture, OuiPuisSauverSousEcritEtFerme)
{
    // The schema folder option decides where the dialog starts.
    OptionDossier.DV_RepSch = Sortie.path() + u'/';
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    c->FichierSale();
    const QString choisi = Chemin(QStringLiteral("nouveau.dv5"));
    Messages.Reponses = {mrYes};
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(fd.objectName(), QStringLiteral("siSaveDialog"));
        EXPECT_EQ(fd.selectedNameFilter(), QStringLiteral("Schéma Dravolin DV5 (*.dv5)"));
        EXPECT_EQ(fd.defaultSuffix(), QStringLiteral("dv5"));
        ChoisirFichier(d, choisi);
    });
    // Once the chosen file is written, the name, title and main window entry move to it, and the
    // window is no longer new.
    EXPECT_EQ(c->Fermer(), caFree);
    EXPECT_TRUE(QFileInfo(choisi).isFile());
    EXPECT_EQ(c->Sch->FileName, choisi);
    EXPECT_EQ(c->windowTitle(), choisi);
    EXPECT_EQ(MDI.Fenetres.at(c.get()), choisi);
    EXPECT_FALSE(c->GetNewFile());
    EXPECT_FALSE(c->Dirty);
}

TEST_F(Fermeture, OuiPuisEcritureImpossibleGardeLaFenetre)
{
    const QString dossier = Chemin(QStringLiteral("lecture_seule"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString doc = dossier + QStringLiteral("/plan.dv5");
    auto c = OuvrirModifie(doc);
    // Write rights are removed only after the document was written and opened, so the save on
    // closing is what fails.
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        TSansPasseDroits sansDroits;
        // The test cannot go on unless this guard reports itself active.
        ASSERT_TRUE(sansDroits.Actif()) << "the folder cannot be made read-only here";
        Messages.Reponses = {mrYes};
        EXPECT_EQ(c->Fermer(), caNone);
    }
    // Rights are restored before any ASSERT below can stop the test, so the output folder can
    // still be cleaned up.
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // First the question, then an error naming the file; the window stays modified and the file
    // keeps its old content.
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[1].Kind, mtError);
    EXPECT_TRUE(Messages.Messages[1].Texte.contains(doc)) << Messages.Messages[1].Texte.toStdString();
    EXPECT_TRUE(c->Dirty);
    EXPECT_FALSE(FichierContient(doc, QStringLiteral("ajouté")));
}

TEST_F(Fermeture, LeJournalOublieLaFenetre)
{
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    // Destroying the window clears the log's pointer to it.
    Journal.Child = c.get();
    c.reset();
    EXPECT_EQ(Journal.Child, nullptr);
}

// ---- preview ----

TEST_F(ChildTest, ApercuALaDestruction)
{
    struct Cas
    {
        QString nom;
        QString apercu;
    };
    // The preview is named DVAp_ plus the file name without its last suffix, in ini folder 2. The
    // folder of the document's path need not exist.
    const Cas cas[] = {
        {QStringLiteral("Schéma 0"), QStringLiteral("DVAp_Schéma 0.jpg")},
        {QStringLiteral("/dossier/absent/plan.v2.dv5"), QStringLiteral("DVAp_plan.v2.jpg")},
    };
    for (const Cas& c : cas) {
        const QString fichier = DossierFichiersIni(2) + c.apercu;
        QFile::remove(fichier);
        Creer(1, c.nom).reset();
        QImage image;
        ASSERT_TRUE(image.load(fichier, "JPG")) << fichier.toStdString();
        // Sheet 0, A4 portrait, 300 pixels on its longer side.
        EXPECT_EQ(image.height(), 300);
        // 300 * 210 / 297 = 212.1, so 212 pixels wide.
        EXPECT_EQ(image.width(), 212);
    }

    // Without sheet 0, or when the option is off, nothing is written.
    const QString absent = Chemin(QStringLiteral("absent.dv5"));
    {
        // Param 0 leaves no sheet 0, so no preview is written when the window goes.
        auto sansFeuille = Creer(0, absent);
        sansFeuille->Sch->FileName = absent;
    }
    EXPECT_FALSE(QFileInfo::exists(NomFichierApercu(absent)));
    Options.AfficherApercuMDI = false;
    Creer(1, QStringLiteral("Schéma 9")).reset();
    EXPECT_FALSE(QFileInfo::exists(DossierFichiersIni(2) + QStringLiteral("DVAp_Schéma 9.jpg")));
}

// ---- timers ----

TEST_F(ChildTest, MarqueVREClignoteDouzeFois)
{
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    auto c = Creer(3, doc);
    c->Btn_VueEntier();
    QApplication::processEvents();
    // Counter 0 at a point on sheet 0, shown after a whole view so the point is on screen.
    MarqueVRE = TMarqueVRE{0, TPoint(3000, 2400)};
    c->TimerVRE->start();
    const QImage avant = c->SB->Image().copy();
    for (int tic = 1; tic <= 12; ++tic) {
        // Each tick draws the marker by inverting, so odd ticks show it and even ticks erase it.
        // The timer stops on the twelfth.
        c->TimerVRETimer();
        EXPECT_EQ(c->TimerVRE->isActive(), tic < 12) << tic;
        if (tic == 1) {
            EXPECT_NE(c->SB->Image(), avant);
        }
    }
    EXPECT_EQ(MarqueVRE.Compteur, 12);
    EXPECT_EQ(c->SB->Image(), avant) << "twelve inverting draws restore the picture";
}

// A repaint while the marker blinks, shown or not at that moment: the last
// tick still leaves the picture without it.
TEST_F(ChildTest, MarqueVREApresUnRafraichissement)
{
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    auto c = Creer(3, doc);
    c->Btn_VueEntier();
    QApplication::processEvents();
    const QImage avant = c->SB->Image().copy();
    // Repaints at tick 1, with the marker shown, and at tick 4, with it erased.
    for (int rafraichi : {1, 4}) {
        SCOPED_TRACE(rafraichi);
        MarqueVRE = TMarqueVRE{0, TPoint(3000, 2400)};
        c->TimerVRE->start();
        for (int tic = 1; tic <= 12; ++tic) {
            c->TimerVRETimer();
            if (tic == rafraichi) {
                const QImage montre = c->SB->Image().copy();
                c->Rafraichir(false);
                QApplication::processEvents();
                // A repaint keeps the marker's state: after an odd tick it is drawn again, and
                // after an even one the picture stays plain.
                EXPECT_EQ(c->SB->Image(), rafraichi % 2 == 1 ? montre : avant);
            }
        }
        EXPECT_FALSE(c->TimerVRE->isActive());
        EXPECT_EQ(c->SB->Image(), avant);
    }
}

TEST_F(ChildTest, CompteurDeTempsDeTravail)
{
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    // One tick every 10 seconds, running from creation.
    EXPECT_EQ(c->TimerCompteur->interval(), 10000);
    EXPECT_TRUE(c->TimerCompteur->isActive());
    // The counter is in seconds; each counted tick adds the interval's 10.
    c->Sch->Compteur.Compteur = 100;

    // No move: nothing counted.
    c->Sch->Compteur.SourisMove = false;
    c->TimerCompteurTimer();
    EXPECT_EQ(c->Sch->Compteur.Compteur, 100);

    // A move while another window has the focus: not counted, but forgotten.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    autre.setFocus();
    QApplication::processEvents();
    c->Sch->Compteur.SourisMove = true;
    c->TimerCompteurTimer();
    EXPECT_EQ(c->Sch->Compteur.Compteur, 100);
    EXPECT_FALSE(c->Sch->Compteur.SourisMove);

    // A move while the window has the focus: ten seconds more.
    c->activateWindow();
    c->SB->setFocus();
    QApplication::processEvents();
    // Without keyboard focus on the drawing area the last case cannot be shown.
    if (QApplication::focusWidget() != c->SB)
        GTEST_SKIP() << "the platform gives no keyboard focus";
    c->Sch->Compteur.SourisMove = true;
    c->TimerCompteurTimer();
    EXPECT_EQ(c->Sch->Compteur.Compteur, 110);
    EXPECT_FALSE(c->Sch->Compteur.SourisMove);
}

TEST(Annuler, ProfondeurEtOrdre)
{
    // Asked for 99 levels, the undo keeps a depth of 5.
    TAnnuler a(99);
    EXPECT_EQ(a.NbNiveau(), 5);
    EXPECT_FALSE(a.Valide());
    for (int i = 0; i < 8; ++i) {
        auto s = std::make_unique<TSchema>();
        s->FileName = QString::number(i);
        // Eight saves, numbered 0 to 7 through the file name, each with its caption.
        a.SauverActuel(std::move(s), QStringLiteral("op %1").arg(i));
    }
    EXPECT_EQ(a.Legende(), QStringLiteral("Annuler: op 7"));
    EXPECT_NE(a.Copie(5), nullptr);
    EXPECT_EQ(a.Copie(6), nullptr) << "depth 5 keeps six copies";
    // Undo returns the newest copy, "7", and the caption moves to the one before it.
    EXPECT_EQ(a.Annuler()->FileName, QStringLiteral("7"));
    EXPECT_EQ(a.Legende(), QStringLiteral("Annuler: op 6"));
    // Dropping the newest remaining copy, "6", leaves "5" at index 0.
    a.AnnulerDernier();
    EXPECT_EQ(a.Copie(0)->FileName, QStringLiteral("5"));
}

}  // namespace
