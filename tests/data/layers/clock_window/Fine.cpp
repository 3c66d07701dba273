#include "platform/forms/core/TForm.h"
#include "OrImage/TOrImage.h"
