#pragma once

#include <QMetaType>
#include <QString>

// One site as it travels between the server, the site editor and the create/edit request.
struct stORG_OBJECT
{
    bool IsParent = false;
    bool IsTopLevelParent = false;
    qint32 ParentID = 0;
    QString Name;
    QString ClientNumber;
    QString Website;
    QString VATNumber;
    QString Email;
    QString ContactNumber;
    QString Country;
    QString Province;
    QString City;
    QString PostalCode;
    QString StreetName;
    QString StreetNumber;
    QString BuildingNumber;
    QString StartDate;
    QString EndDate;
    QString Timezone;
};

Q_DECLARE_METATYPE(stORG_OBJECT)
