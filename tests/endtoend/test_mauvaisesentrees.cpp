// Damaged files met through the window: a document and a template opened
// with File > Open, a template behind "Nouveau Fichier vierge", a quick
// symbol whose file is damaged, a document whose picture is damaged, a
// damaged picture chosen in the image dialog, a block file read with "Ouvrir
// un bloc". Each gives its message (naming the file) or shows without the bad
// part, and the document already open stays as it was.

#include "programme.h"

#include "dialogs/dlg129.h"
#include "editor/test_ecran_feuille.h"
#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "foundation/stringlistfile.h"
#include "generateurschema.h"
#include "schematic/symbole.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace e2e;

class MauvaisesEntreesTest : public ProgrammeTest
{
protected:
    void SetUp() override
    {
        ProgrammeTest::SetUp();
        Dossier = NouveauDossier(QStringLiteral("abimes"));
        Bon = Dossier + QStringLiteral("/bon.dv5");
        auto s = GenererSchemaFeuillesA4(2, 3, 4);
        s->FileName = Bon;
        s->EcrireFichier();
        Exterieur().Scripts.push_back([this](QDialog& d) { ChoisirFichier(d, Bon); });
        ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
        C = Editeur();
        ASSERT_NE(C, nullptr);
        Symboles = C->Sch->ListS.Count();
        Fils = C->Sch->ListF.Count();
        Exterieur().Messages.clear();
    }

    /// The open document: still the only one, unchanged, the active window.
    void VerifierIntact()
    {
        ASSERT_EQ(Fenetre().Childs().size(), 1);
        ASSERT_EQ(Editeur(), C);
        EXPECT_EQ(C->Sch->FileName, Bon);
        EXPECT_EQ(C->Sch->ListS.Count(), Symboles);
        EXPECT_EQ(C->Sch->ListF.Count(), Fils);
        EXPECT_FALSE(C->Dirty);
    }

    /// A copy of the good document with one field of a line made unreadable.
    QByteArray Abime() const
    {
        QByteArray octets = Octets(Bon);
        const qsizetype i = octets.indexOf("#NombreSymbole");
        EXPECT_GT(i, 0);
        const qsizetype ligne = octets.indexOf('\n', i) + 1;
        octets.replace(ligne, 1, "x");  // the count of symbols
        return octets;
    }

    /// The one box shown names the file.
    void VerifierMessage(const QString& AFichier)
    {
        ASSERT_EQ(Exterieur().Messages.size(), 1u) << Exterieur().Textes().join(u'|').toStdString();
        EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(QFileInfo(AFichier).fileName()))
            << Exterieur().Messages[0].Texte.toStdString();
    }

    QString Dossier;
    QString Bon;
    TChild* C = nullptr;
    int Symboles = 0;
    int Fils = 0;
};

TEST_F(MauvaisesEntreesTest, DocumentEtModeleAbimesOuverts)
{
    for (const QString& nom : {QStringLiteral("abime.dv5"), QStringLiteral("abime.dm5")}) {
        SCOPED_TRACE(nom.toStdString());
        Exterieur().Messages.clear();
        const QString chemin = Dossier + u'/' + nom;
        ASSERT_TRUE(EcrireOctets(chemin, Abime()));
        Exterieur().Scripts.push_back([chemin](QDialog& d) { ChoisirFichier(d, chemin); });
        ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
        VerifierMessage(chemin);
        EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(QStringLiteral("ligne"))) << "the line is named";
        VerifierIntact();
    }
}

TEST_F(MauvaisesEntreesTest, LigneTropLongueRefusee)
{
    // A line longer than the reader's table holds (2 GiB, lowered here so as
    // not to write one) is refused with the file's error naming the line,
    // before any of it is read; the open document stays.
    struct TLimite
    {
        qsizetype Ancienne = DefinirLongueurLigneMax(4096);
        ~TLimite() { DefinirLongueurLigneMax(Ancienne); }
    } limite;
    const QString chemin = Dossier + QStringLiteral("/longue.dv5");
    QByteArray octets = Octets(Bon);
    octets.insert(octets.indexOf("\r\n") + 2, QByteArray(5000, 'x') + "\r\n");
    ASSERT_TRUE(EcrireOctets(chemin, octets));
    Exterieur().Scripts.push_back([chemin](QDialog& d) { ChoisirFichier(d, chemin); });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    VerifierMessage(chemin);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(
        QStringLiteral("ligne 2 :\rLigne trop longue : 5000 caractères, le programme en lit 4096 au plus.")))
        << Exterieur().Messages[0].Texte.toStdString();
    VerifierIntact();
}

TEST_F(MauvaisesEntreesTest, TexteRenommeEnDocumentRefuse)
{
    // Opened as an empty document, a click and Ctrl+S would have put an
    // empty schematic in place of the text.
    const QString chemin = Dossier + QStringLiteral("/notes.dv5");
    const QByteArray texte("Liste des courses\r\npain, beurre\r\n");
    ASSERT_TRUE(EcrireOctets(chemin, texte));
    Exterieur().Scripts.push_back([chemin](QDialog& d) { ChoisirFichier(d, chemin); });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    VerifierMessage(chemin);
    VerifierIntact();
    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Octets(chemin), texte);
}

TEST_F(MauvaisesEntreesTest, ModeleNormalAbime)
{
    const QString modele = OptionDossier.DV_RepMod + QStringLiteral("normal.dm5");
    QDir().mkpath(OptionDossier.DV_RepMod);
    // The installed template, put back afterwards.
    const QByteArray installe = Octets(modele);
    ASSERT_TRUE(EcrireOctets(modele, Abime()));
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierNouveauD")));
    VerifierMessage(modele);
    // No half-read document is left; the open one is as it was.
    for (TChild* c : Fenetre().Childs())
        if (c != C)
            ADD_FAILURE() << "a window on the damaged template: " << c->Sch->FileName.toStdString();
    QFile::remove(modele);
    if (!installe.isEmpty())
        EcrireOctets(modele, installe);
    FermerTout();
}

TEST_F(MauvaisesEntreesTest, SymboleRapideAbime)
{
    // The file of quick symbol 1, in the library, damaged.
    QString entree = Options.Btn[1].Fichier;
    ASSERT_FALSE(entree.isEmpty());
    entree.replace(u'\\', u'/');
    const QString fichier = DossierBibliotheque() + entree + QStringLiteral(".xsy");
    QDir().mkpath(QFileInfo(fichier).path());
    const QByteArray installe = Octets(fichier);
    {
        std::unique_ptr<TSymbole> r(NouveauSymboleGenere(0, TPoint(0, 0), 0, false));
        r->EcrireFichierDepuisSymbole(fichier);
    }
    QByteArray octets = Octets(fichier);
    const qsizetype broche = octets.indexOf("#Broche");
    ASSERT_GT(broche, 0);
    // The pin's first coordinate, after its number and the field separator.
    octets.replace(octets.indexOf('\xB7', octets.indexOf('\n', broche)) + 1, 1, "x");
    ASSERT_TRUE(EcrireOctets(fichier, octets));
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB301")));
    VerifierMessage(fichier);
    EXPECT_NE(C->GetMode(), mSymboleNew) << "nothing to place";
    VerifierIntact();
    QFile::remove(fichier);
    if (!installe.isEmpty())
        EcrireOctets(fichier, installe);
}

TEST_F(MauvaisesEntreesTest, ImageAbimeeDansUnDocument)
{
    const QString dossier = NouveauDossier(QStringLiteral("image"));
    const QString doc = dossier + QStringLiteral("/images.dv5");
    {
        auto s = FeuilleEcranEssai(dossier);
        s->FileName = doc;
        s->EcrireFichier();
    }
    // The picture the document names: a PNG cut short.
    const QString image = dossier + QStringLiteral("/image.png");
    ASSERT_TRUE(EcrireOctets(image, Octets(image).left(40)));
    Exterieur().Scripts.push_back([doc](QDialog& d) { ChoisirFichier(d, doc); });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    // The document opens (the picture shows empty), paints, and closes.
    ASSERT_EQ(Fenetre().Childs().size(), 2);
    TChild* c = Editeur();
    ASSERT_NE(c, C);
    EXPECT_EQ(c->Sch->ListLo.Count(), 2);
    c->grab();
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M06")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VerifierIntact();
}

TEST_F(MauvaisesEntreesTest, ImageAbimeeChoisieDansLeDialogue)
{
    // A PNG cut after its header, picked with "Parcourir..." in the image
    // dialog: the dialog says so where the file's details and its preview
    // go; Cancel leaves the document as it was and no image to put down.
    const QString image = Dossier + QStringLiteral("/abimee.png");
    {
        QImage i(30, 30, QImage::Format_RGB32);
        i.fill(Qt::red);
        ASSERT_TRUE(i.save(image, "PNG"));
    }
    ASSERT_TRUE(EcrireOctets(image, Octets(image).left(40)));
    const int images = C->Sch->ListLo.Count();
    Exterieur().Scripts.push_back([image](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg129&>(d);
        Exterieur().Scripts.push_front([image](QDialog& f) { ChoisirFichier(f, image); });
        QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(dlg.Edit1->text(), image);
        EXPECT_EQ(dlg.LabelF->text(), u"abimee.png");
        EXPECT_EQ(dlg.LabelR0->text(), u"[ Erreur ]");
        EXPECT_EQ(dlg.LabelT->text(), u"[ Erreur ]");
        EXPECT_TRUE(dlg.PanAlerte->isVisible());
        EXPECT_FALSE(dlg.ImAp->isVisible());
        auto* alerte = dlg.findChild<QLabel*>(QStringLiteral("LabAlerte2"));
        ASSERT_NE(alerte, nullptr);
        EXPECT_EQ(alerte->text(), u"Aperçu impossible");
        Capturer(QStringLiteral("image_abimee"), &d);
        QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB909")));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    EXPECT_NE(C->GetMode(), mLogoNew) << "nothing to put down";
    EXPECT_EQ(C->Sch->ListLo.Count(), images);
    VerifierIntact();
}

TEST_F(MauvaisesEntreesTest, BlocAbime)
{
    // A block file whose middle point is not a number, on line 3.
    const QString bloc = Dossier + QStringLiteral("/abime.dvb");
    ASSERT_TRUE(EcrireOctets(bloc, QByteArray("<< Sch\xe9ma Dravolin [bloc]>>\r\n\xa4#PMilieu\xa4\r\nX\xb7"
                                              "abc\xb7\r\n\xa4#FIN\xa4\r\n")));
    Exterieur().Scripts.push_back([bloc](QDialog& d) {
        // Picked in the dialog, the damaged file shows no preview.
        auto* apercu = d.findChild<QLabel*>(QStringLiteral("ApercuBloc"));
        ASSERT_NE(apercu, nullptr);
        const QImage vide = apercu->pixmap().toImage();
        CliquerFichierDansListe(d, bloc);
        QTest::qWait(50);
        EXPECT_TRUE(apercu->pixmap().toImage() == vide);
        ChoisirFichier(d, bloc);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB704")));
    VerifierMessage(bloc);
    EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(QStringLiteral("ligne"))) << "the line is named";
    EXPECT_NE(C->GetMode(), mBlockOuvrir) << "nothing to put down";
    VerifierIntact();
}

}  // namespace
