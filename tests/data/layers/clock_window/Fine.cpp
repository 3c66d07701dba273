#include "OrImage/TOrImage.h"
#include "platform/forms/core/TForm.h"
