#pragma once

#include <QByteArray>
#include <QString>

enum enHTTP_REQUEST_TYPES
{
    HTTP_GET = 0,
    HTTP_POST = 1
};

// One HTTP request, passed by value. An empty header name or value leaves the header out.
struct stHTTP_REQUEST
{
    QString location;
    int type = HTTP_GET;
    int timeout = 30000;
    QByteArray data;
    QString apikeyid;
    QString apikey;
    QString jwtid;
    QString jwt;
};
