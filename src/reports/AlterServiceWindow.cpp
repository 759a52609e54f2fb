#include "reports/AlterServiceWindow.h"

AlterServiceWindow::AlterServiceWindow(QWidget* parent, QString userEmail, bool isUpdate, int serviceGroupID,
                                       QString jwt)
    : EditorPage(parent, 500), userEmail(std::move(userEmail)), isUpdate(isUpdate),
      serviceGroupID(serviceGroupID), jwt(std::move(jwt))
{
}
