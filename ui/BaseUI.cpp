#include "ui/BaseUI.h"

#include "platform/content.h"

REGISTER_COMPONENT(BaseUI);
