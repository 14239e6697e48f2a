#include "dialogs/imprimante.h"

#include "dialogs/imprimanteessai.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QLabel>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace {

class AidesImprimante : public TEtatProgrammeTest
{
protected:
    TEnregistreurMessages Messages;
    TImprimanteEssai Essai;
};

}  // namespace

// Device pixels become 1/100 mm at the printer's resolution, then whole
// millimetres by truncation when asked; the caller's landscape flag alone
// orders the paper's sides.
TEST_F(AidesImprimante, MargesEtPapier)
{
    TGardeImprimante garde(Essai);
    struct Cas
    {
        int resolution, decalage;
        bool mmEntiers;
        int marge;
    };
    for (const Cas& c : {Cas{600, 100, false, 423}, Cas{600, 100, true, 400}, Cas{2540, 99, false, 99},
                         Cas{2540, 99, true, 0}, Cas{2540, 199, true, 100}}) {
        Essai.Resolution = c.resolution;
        Essai.DecalageX = Essai.DecalageY = c.decalage;
        int h = -1, b = -1, d = -1, g = -1;
        EXPECT_TRUE(LireMargesImprimante(h, b, d, g, c.mmEntiers));
        EXPECT_EQ((std::array{h, b, d, g}), (std::array{c.marge, c.marge, c.marge, c.marge}))
            << c.resolution << " dpi, " << c.decalage;
    }

    Essai.Resolution = 254;  // 10 pixels a millimetre
    Essai.DecalageX = Essai.DecalageY = 95;
    for (const TPrinterOrientation sens : {poPortrait, poLandscape}) {
        Essai.Sens = sens;
        int x = 0, y = 0;
        EXPECT_TRUE(LireTaillePapier(x, y, false));
        EXPECT_EQ(TPoint(x, y), TPoint(21000, 29700));
        EXPECT_TRUE(LireTaillePapier(x, y, true));
        EXPECT_EQ(TPoint(x, y), TPoint(29700, 21000));
    }
    TPage page;
    LireFormatPapier(true, true, page);
    EXPECT_EQ(page, (TPage{29700, 21000, 900, 900, 900, 900, poLandscape}));
    EXPECT_EQ(PointsImprimanteVersCentMm(100), 1000);
    EXPECT_EQ(CentMmVersPointsImprimante(400), 40);
}

// No printer installed is a normal state: sizes 1 x 1, margins 0, the texts
// say so, and the setup becomes a warning.
TEST_F(AidesImprimante, SansImprimante)
{
    Essai.Liste.clear();
    TGardeImprimante garde(Essai);
    EXPECT_FALSE(ImprimanteConnectee());
    EXPECT_TRUE(AucuneImprimanteConnectee());
    int x = 0, y = 0;
    EXPECT_FALSE(LireTaillePapier(x, y, false));
    EXPECT_EQ(TPoint(x, y), TPoint(1, 1));
    int h = 5, b = 5, d = 5, g = 5;
    EXPECT_FALSE(LireMargesImprimante(h, b, d, g, true));
    EXPECT_EQ(h + b + d + g, 0);
    QString texte;
    DescriptionImprimante(texte, false);
    EXPECT_EQ(texte, u"Aucune imprimante");
    QLabel label;
    EXPECT_FALSE(AfficherImprimanteActive(&label));
    EXPECT_EQ(label.text(), u"( Aucune imprimante connectée )");
    EXPECT_FALSE(ImprimanteSupporte(0));
    EXPECT_FALSE(ConfigurerImprimante(nullptr));
    EXPECT_EQ(Essai.NbConfigurations, 0);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, u"Aucune imprimante connectée");
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
}

// A printer that does not answer counts as absent but is not "no printer":
// the flag keeps its value and conversions go on at 300 dpi.
TEST_F(AidesImprimante, ImprimanteMuette)
{
    TGardeImprimante garde(Essai);
    ASSERT_TRUE(ImprimanteConnectee());
    Essai.Repond = false;
    EXPECT_FALSE(ImprimanteConnectee());
    EXPECT_FALSE(AucuneImprimanteConnectee());
    EXPECT_EQ(ResolutionImprimante(), 300);
    QLabel label;
    EXPECT_FALSE(AfficherImprimanteActive(&label));
    EXPECT_EQ(label.text(), u"( Essai [Port non valide] )");
}

// The port is the queue's device URI with its user name and password cut
// out, "Port non valide" without one.
TEST_F(AidesImprimante, Port)
{
    TGardeImprimante garde(Essai);
    EXPECT_EQ(NomEtPortImprimante(), u"Essai [Port non valide]");
    Essai.Uri = QStringLiteral("ipp://jean:secret@serveur:631/printers/laser");
    EXPECT_EQ(NomEtPortImprimante(), u"Essai [ipp://serveur:631/printers/laser]");
    const std::pair<const char*, const char*> cas[] = {
        {"usb://HP/LaserJet%20P1102?serial=000", "usb://HP/LaserJet%20P1102?serial=000"},
        {"socket://10.0.0.5:9100", "socket://10.0.0.5:9100"},
        {"smb://paul@groupe/serveur/laser", "smb://groupe/serveur/laser"},
        {"ipps://a:b@c@hote/ipp/print", "ipps://hote/ipp/print"},
        {"ipp://hote/printers/l@ser", "ipp://hote/printers/l@ser"},
        {"hp:/usb/DeskJet?serial=1", "hp:/usb/DeskJet?serial=1"},
        {"", ""},
    };
    for (const auto& [uri, attendu] : cas)
        EXPECT_EQ(UriSansIdentifiants(QString::fromUtf8(uri)), QString::fromUtf8(attendu)) << uri;
    // A queue the printing system does not know has no URI.
    EXPECT_EQ(UriPeripheriqueCups(QStringLiteral("file-inconnue-de-dravolin")), QString());
}

// The driver's settings as flags: a negative bit never, 0 whenever there are
// settings, colour and duplex by their own bits.
TEST_F(AidesImprimante, Capacites)
{
    TGardeImprimante garde(Essai);
    Essai.Reglages = ChampCouleur;
    EXPECT_FALSE(ImprimanteSupporte(-1));
    EXPECT_TRUE(ImprimanteSupporte(0));
    EXPECT_TRUE(ImprimanteCouleur());
    EXPECT_TRUE(TesterImprimanteCouleur());
    EXPECT_FALSE(ImprimanteRectoVerso());
    EXPECT_FALSE(ImprimanteSupporte(ChampCouleur | ChampRectoVerso));
    Essai.Reglages = ChampRectoVerso;
    EXPECT_FALSE(ImprimanteCouleur());
    EXPECT_TRUE(ImprimanteRectoVerso());
    Essai.AvecReglages = false;
    EXPECT_FALSE(ImprimanteSupporte(0));
}

// The description, line by line, separated by carriage returns.
TEST_F(AidesImprimante, Description)
{
    TGardeImprimante garde(Essai);
    Essai.Resolution = 254;
    Essai.DecalageX = 50;
    Essai.DecalageY = 64;
    Essai.Uri = QStringLiteral("socket://10.0.0.5:9100");
    Essai.Reglages = ChampRectoVerso;
    Essai.NbCopies = 2;
    Essai.Sens = poLandscape;
    QString texte;
    DescriptionImprimante(texte, true);
    EXPECT_EQ(texte.split(QChar(13)), (QStringList{
                                          u"Imprimante active: Essai"_qs,
                                          QString(),
                                          u"Port de connexion: socket://10.0.0.5:9100"_qs,
                                          u"Orientation: Paysage"_qs,
                                          u"Dimensions: X = 297mm, Y = 210mm"_qs,
                                          u"Marges: Haute=6.4mm, Basse=6.4mm, Droite=5mm, Gauche=5mm"_qs,
                                          u"Résolution: 254 dpi"_qs,
                                          u"Imprimante Noir && Blanc"_qs,
                                          u"Recto verso: Oui"_qs,
                                          u"Nombre de copies: 2"_qs,
                                      }));
    Essai.Reglages = ChampCouleur;
    DescriptionImprimante(texte, false);
    EXPECT_TRUE(texte.contains(u"\rDimensions: X = 210mm, Y = 297mm\r"));
    EXPECT_TRUE(texte.contains(u"\rImprimante couleur\rRecto verso: Non\r"));
}

// The setup runs the printer's own dialog when there is a printer.
TEST_F(AidesImprimante, Configurer)
{
    TGardeImprimante garde(Essai);
    EXPECT_TRUE(ConfigurerImprimante(nullptr));
    Essai.ReponseConfiguration = false;
    EXPECT_FALSE(ConfigurerImprimante(nullptr));
    EXPECT_EQ(Essai.NbConfigurations, 2);
    EXPECT_TRUE(Messages.Messages.empty());
}

// The real printer answers what the system has: on a machine without
// printers (the usual test machine) there is none, and the helpers say so.
TEST_F(AidesImprimante, ImprimanteDuSysteme)
{
    InstallerImprimante();
    const bool presente = !QPrinterInfo::availablePrinterNames().isEmpty();
    EXPECT_EQ(ImprimanteConnectee(), presente);
    if (!presente) {
        EXPECT_TRUE(AucuneImprimanteConnectee());
        QString texte;
        DescriptionImprimante(texte, false);
        EXPECT_EQ(texte, u"Aucune imprimante");
    } else {
        EXPECT_GT(ResolutionImprimante(), 0);
        EXPECT_FALSE(NomImprimanteActive().isEmpty());
    }
}
