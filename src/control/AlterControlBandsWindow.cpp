#include "control/AlterControlBandsWindow.h"

AlterControlBandsWindow::AlterControlBandsWindow(QWidget* parent, QString userEmail, bool isUpdate,
                                                 int controlBandID, int controlTypeID, QString jwt)
    : EditorPage(parent, 500), userEmail(std::move(userEmail)), isUpdate(isUpdate),
      controlBandID(controlBandID), controlTypeID(controlTypeID), jwt(std::move(jwt))
{
}
