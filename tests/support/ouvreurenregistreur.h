#pragma once

#include "foundation/fichiers.h"

#include <vector>

/// Records what would have been handed to the desktop while it lives, and
/// starts nothing; every hand-over answers Reussite.
class TOuvreurEnregistreur
{
public:
    struct Demarrage
    {
        QString Programme;
        QStringList Arguments;
    };

    TOuvreurEnregistreur()
    {
        FAncien = DefinirOuvreurSysteme({
            [this](const QUrl& url) {
                Urls.push_back(url);
                return Reussite;
            },
            [this](const QString& programme, const QStringList& arguments, const QString&) {
                Demarrages.push_back({programme, arguments});
                return Reussite;
            },
        });
    }
    ~TOuvreurEnregistreur() { DefinirOuvreurSysteme(std::move(FAncien)); }
    TOuvreurEnregistreur(const TOuvreurEnregistreur&) = delete;
    TOuvreurEnregistreur& operator=(const TOuvreurEnregistreur&) = delete;

    std::vector<QUrl> Urls;
    std::vector<Demarrage> Demarrages;
    bool Reussite = true;

private:
    TOuvreurSysteme FAncien;
};
