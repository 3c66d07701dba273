<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Нет цвета</source>
        <translation>Нет цвета</translation>
    </message>
    <message>
        <source>Другие цвета...</source>
        <translation>Другие цвета...</translation>
    </message>
</context>
<context>
    <name>ColorPickerWidget</name>
    <message>
        <source>нет цвета</source>
        <translation>нет цвета</translation>
    </message>
    <message>
        <source>красный %1, зелёный %2, синий %3</source>
        <translation>красный %1, зелёный %2, синий %3</translation>
    </message>
    <message>
        <source>Выбор цвета</source>
        <translation>Выбор цвета</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>cannot write %1: the folder %2 cannot be made</source>
        <translation>не удаётся записать %1: не удаётся создать папку %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>the clock starts with the desktop: %1 written</source>
        <translation>часы запускаются вместе с рабочим столом: %1 записан</translation>
    </message>
    <message>
        <source>no autostart entry at %1</source>
        <translation>записи автозапуска %1 нет</translation>
    </message>
    <message>
        <source>cannot remove %1: %2</source>
        <translation>не удаётся удалить %1: %2</translation>
    </message>
    <message>
        <source>the clock no longer starts with the desktop: %1 removed</source>
        <translation>часы больше не запускаются вместе с рабочим столом: %1 удалён</translation>
    </message>
    <message>
        <source>A round, see-through desktop clock and calendar. Started without options, it shows the clock;
when a clock already runs on this display, that clock is brought forward instead.</source>
        <translation>Круглые прозрачные часы с календарём для рабочего стола. Без параметров показывает часы;
если на этом дисплее часы уже идут, вместо этого выводит их на передний план.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>on: start the clock with the desktop (writes %1); off: no longer (removes it). Then exit.</source>
        <extracomment>%1 is the autostart entry&apos;s path; &quot;on&quot; and &quot;off&quot; are the option&apos;s values, not to be translated.</extracomment>
        <translation>on: запускать часы вместе с рабочим столом (записывает %1); off: больше не запускать (удаляет его). Затем выйти.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>лишний аргумент «%1».</translation>
    </message>
    <message>
        <source>--autostart takes &apos;on&apos; or &apos;off&apos;, not &apos;%1&apos;.</source>
        <translation>--autostart принимает «on» или «off», а не «%1».</translation>
    </message>
    <message>
        <source>cannot write %1: the program&apos;s path holds a line break, which an autostart entry cannot hold: %2</source>
        <translation>не удаётся записать %1: в пути к программе есть перевод строки, которого не может быть в записи автозапуска: %2</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>The JPEG file %1 has changed since it was read</source>
        <translation>Файл JPEG %1 изменился после чтения</translation>
    </message>
    <message>
        <source>The JPEG file %1 is incomplete</source>
        <translation>Файл JPEG %1 обрывается</translation>
    </message>
    <message>
        <source>The file %1 is not a valid JPEG image</source>
        <translation>Файл %1 не является рисунком JPEG</translation>
    </message>
    <message>
        <source>The picture %1 is too large (%2 x %3 pixels)</source>
        <translation>Рисунок %1 слишком велик (%2 x %3 пикселей)</translation>
    </message>
    <message>
        <source>Cannot read the picture %1: %2</source>
        <translation>Не удаётся прочитать рисунок %1: %2</translation>
    </message>
    <message>
        <source>The picture %1 has no pixels</source>
        <translation>В рисунке %1 нет ни одного пикселя</translation>
    </message>
    <message>
        <source>Cannot read the picture %1: unsupported colour format</source>
        <translation>Не удаётся прочитать рисунок %1: неподдерживаемый формат цвета</translation>
    </message>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Не удаётся открыть файл %1: %2</translation>
    </message>
    <message>
        <source>The picture file %1 is too large</source>
        <translation>Файл рисунка %1 слишком велик</translation>
    </message>
    <message>
        <source>Cannot read file %1</source>
        <translation>Не удаётся прочитать файл %1</translation>
    </message>
    <message>
        <source>The file %1 is not a valid bitmap</source>
        <translation>Файл %1 не является рисунком BMP</translation>
    </message>
    <message>
        <source>The bitmap file %1 is incomplete</source>
        <translation>Файл BMP %1 обрывается</translation>
    </message>
    <message>
        <source>Unknown picture file extension (%1)</source>
        <translation>Неизвестное расширение файла рисунка (%1)</translation>
    </message>
</context>
<context>
    <name>SingleClock</name>
    <message>
        <source>cannot open %1; not checking for another clock</source>
        <translation>не удаётся открыть %1; другие часы не ищутся</translation>
    </message>
    <message>
        <source>a clock already runs on this display; it was brought forward</source>
        <translation>на этом дисплее часы уже идут; они выведены на передний план</translation>
    </message>
    <message>
        <source>another clock holds %1 but does not answer</source>
        <translation>другие часы держат %1, но не отвечают</translation>
    </message>
    <message>
        <source>cannot listen on %1: the path is too long</source>
        <translation>не удаётся слушать %1: слишком длинный путь</translation>
    </message>
    <message>
        <source>cannot listen on %1: %2</source>
        <translation>не удаётся слушать %1: %2</translation>
    </message>
    <message>
        <source>no private folder for the lock (runtime, cache or temporary folder); not checking for another clock</source>
        <translation>нет личной папки для блокировки (папки выполнения, кэша или временной); другие часы не ищутся</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>runs on X11 (xcb; XWayland in a Wayland session) for its round shape, place and move, not on QT_QPA_PLATFORM=%1</source>
        <translation>работает на X11 (xcb; в сеансе Wayland — XWayland) ради своей круглой формы, места и перемещения, а не на QT_QPA_PLATFORM=%1</translation>
    </message>
    <message>
        <source>cannot connect to the X display %1: the clock needs a running X11 session, or XWayland in a Wayland session</source>
        <translation>не удаётся подключиться к дисплею X %1: часам нужен работающий сеанс X11 или XWayland в сеансе Wayland</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>TF1</name>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Поверх всех окон</source>
        <translation>Поверх всех окон</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TF2</name>
    <message>
        <source>Фоновый рисунок  </source>
        <translation>Фоновый рисунок  </translation>
    </message>
    <message>
        <source>Пользовательский</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source> Настройка изображения </source>
        <translation> Настройка изображения </translation>
    </message>
    <message>
        <source>Яркость</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Контраст</source>
        <translation>Контраст</translation>
    </message>
    <message>
        <source>Насыщенность</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source> Без фона</source>
        <translation> Без фона</translation>
    </message>
    <message>
        <source>Рисунок %1</source>
        <translation>Рисунок %1</translation>
    </message>
    <message>
        <source>Путь «%1» содержит знаки, которых нет в кодировке Windows-1251 файла настроек: после перезапуска рисунок не нашёлся бы. Выберите рисунок в папке, в имени которой только латинские и русские буквы, цифры и знаки.</source>
        <translation>Путь «%1» содержит знаки, которых нет в кодировке Windows-1251 файла настроек: после перезапуска рисунок не нашёлся бы. Выберите рисунок в папке, в имени которой только латинские и русские буквы, цифры и знаки.</translation>
    </message>
    <message>
        <source> Цвет точек </source>
        <translation> Цвет точек </translation>
    </message>
    <message>
        <source> Стиль текста </source>
        <translation> Стиль текста </translation>
    </message>
    <message>
        <source> Прозрачность ( %1 % ) </source>
        <translation> Прозрачность ( %1 % ) </translation>
    </message>
    <message>
        <source>Прозрачность</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>Цвет точек</source>
        <translation>Цвет точек</translation>
    </message>
    <message>
        <source>Число</source>
        <translation>Число</translation>
    </message>
    <message>
        <source>Год</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>День недели</source>
        <translation>День недели</translation>
    </message>
    <message>
        <source>жирный</source>
        <translation>жирный</translation>
    </message>
    <message>
        <source>курсив</source>
        <translation>курсив</translation>
    </message>
    <message>
        <source>подчёркнутый</source>
        <translation>подчёркнутый</translation>
    </message>
    <message>
        <source>%1: цвет</source>
        <translation>%1: цвет</translation>
    </message>
    <message>
        <source>Фоновый рисунок</source>
        <translation>Фоновый рисунок</translation>
    </message>
    <message>
        <source>Номер фонового рисунка</source>
        <translation>Номер фонового рисунка</translation>
    </message>
    <message>
        <source>Пользовательский рисунок</source>
        <translation>Пользовательский рисунок</translation>
    </message>
    <message>
        <source>Файл рисунка</source>
        <translation>Файл рисунка</translation>
    </message>
    <message>
        <source>Выбрать файл рисунка</source>
        <translation>Выбрать файл рисунка</translation>
    </message>
    <message>
        <source>Без фона</source>
        <translation>Без фона</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Общие</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source> Фон </source>
        <translation> Фон </translation>
    </message>
    <message>
        <source>Все типы изображений (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp</source>
        <extracomment>The open dialog&apos;s filter: a description, &quot;|&quot;, then the patterns; translate the description only.</extracomment>
        <translation>Все типы изображений (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp</translation>
    </message>
    <message>
        <source>Путь «%1» содержит перевод строки, которого файл настроек не хранит: после перезапуска рисунок не нашёлся бы. Выберите рисунок, в пути к которому нет перевода строки.</source>
        <translation>Путь «%1» содержит перевод строки, которого файл настроек не хранит: после перезапуска рисунок не нашёлся бы. Выберите рисунок, в пути к которому нет перевода строки.</translation>
    </message>
    <message>
        <source>Путь к рисунку длиной %1 знаков длиннее %2, которые хранит файл настроек: после перезапуска рисунок не нашёлся бы. Выберите рисунок с более коротким путём.</source>
        <translation>Путь к рисунку длиной %1 знаков длиннее %2, которые хранит файл настроек: после перезапуска рисунок не нашёлся бы. Выберите рисунок с более коротким путём.</translation>
    </message>
    <message>
        <source>Путь «%1» кончается пробелом, которого файл настроек не хранит: после перезапуска рисунок не нашёлся бы. Выберите рисунок, имя которого не кончается пробелом.</source>
        <translation>Путь «%1» кончается пробелом, которого файл настроек не хранит: после перезапуска рисунок не нашёлся бы. Выберите рисунок, имя которого не кончается пробелом.</translation>
    </message>
    <message>
        <source>клетка %1, %2: %3</source>
        <extracomment>A dot editor&apos;s cell: column, row (from 1), then its colour.</extracomment>
        <translation>клетка %1, %2: %3</translation>
    </message>
    <message>
        <source>Малая точка</source>
        <translation>Малая точка</translation>
    </message>
    <message>
        <source>Большая точка</source>
        <translation>Большая точка</translation>
    </message>
</context>
<context>
    <name>TF3</name>
    <message>
        <source>Круглые прозрачные часы<byte value="xd"/>с календарём для рабочего стола.<byte value="xd"/>Это окно закроется само.<byte value="xd"/><byte value="xd"/>Автор: участники проекта krugo<byte value="xd"/>Связь: см. README проекта</source>
        <translation>Круглые прозрачные часы<byte value="xd"/>с календарём для рабочего стола.<byte value="xd"/>Это окно закроется само.<byte value="xd"/><byte value="xd"/>Автор: участники проекта krugo<byte value="xd"/>Связь: см. README проекта</translation>
    </message>
</context>
<context>
    <name>TMonthCalendarWindow</name>
    <message>
        <source>krugo calendar</source>
        <translation>календарь krugo</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Предыдущий месяц</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Следующий месяц</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>no X display (DISPLAY is not set): the clock needs an X11 session, or XWayland in a Wayland session</source>
        <translation>нет дисплея X (DISPLAY не задан): часам нужен сеанс X11 или XWayland в сеансе Wayland</translation>
    </message>
</context>
</TS>
