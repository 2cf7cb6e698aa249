/*
 * Builds the menu bars as plain data: nested items with a text and either a command id or a
 * sub-list, and empty items between groups. table picks a bar by its id and puts it together from
 * the popup builders, which take as parameters the few texts and ids in which the bars differ. The
 * project bars come from projectMenu, which adds the popup of a view when it is given one. Nothing
 * is cached: each call builds a new table, which belongs to the caller.
 */
#include "app/ProjectMenus.h"

namespace ProjectMenus {

namespace {

using Items = std::vector<fw::MenuItem>;

/// "&Система"; the delete item carries `deleteCommand` (11740 in the main menu, 152 in the
/// project menus).
fw::MenuItem systemPopup(int deleteCommand)
{
    // Export and import hold the same entries in the same order, but no single offset links their
    // ids. They lie four apart for the categories and marks (12737 to export, 12733 to import) and
    // one apart for the projects and the cable types (14098 and 14097). A new entry needs an id of
    // its own in both lists. The key names after the tab are text; no key is bound here.
    return {QStringLiteral("&Система"),
            Items{
                {QStringLiteral("&Новый проект\tCtrl+N"), 57600},
                {QStringLiteral("&Открыть проект...\tCtrl+O"), 57601},
                {QStringLiteral("У&далить проект...\tCtrl+D"), deleteCommand},
                {},
                {QStringLiteral("Экспо&рт"),
                 Items{{QStringLiteral("&Проекты..."), 12730},
                       {QStringLiteral("&Кабели"),
                        Items{{QStringLiteral("&Категории кабелей..."), 12737},
                              {QStringLiteral("&Марки кабелей..."), 12738},
                              {QStringLiteral("&Типы кабелей..."), 14098}}},
                       {QStringLiteral("&Трубы"),
                        Items{{QStringLiteral("&Категории труб..."), 12739},
                              {QStringLiteral("&Марки труб..."), 12740}}}}},
                {QStringLiteral("Им&порт"),
                 Items{{QStringLiteral("&Проекты..."), 12729},
                       {QStringLiteral("&Кабели"),
                        Items{{QStringLiteral("&Категории кабелей..."), 12733},
                              {QStringLiteral("&Марки кабелей..."), 12734},
                              {QStringLiteral("&Типы кабелей..."), 14097}}},
                       {QStringLiteral("&Трубы"),
                        Items{{QStringLiteral("&Категории труб..."), 12735},
                              {QStringLiteral("&Марки труб..."), 12736}}}}},
                {QStringLiteral("&Вставить проект"), 11743},
                {},
                {QStringLiteral("В&ыход"), 57665},
            }};
}

fw::MenuItem viewPopup(const QString& statusBarText)
{
    // The callers' status bar texts differ in the mnemonic letter alone, the second letter in the
    // main menu and the first of the second word in the project menus; the command is 59393 in
    // both.
    return {QStringLiteral("&Вид"),
            Items{{QStringLiteral("&Панель инструментов"), 59392}, {statusBarText, 59393}}};
}

/// "С&правочники"; `typesText` is the cable-types item ("&Типы ..." but in the packing-plan
/// menu).
fw::MenuItem referenceBooksPopup(const QString& typesText)
{
    // The text of the types item varies, its command 40014 does not, so a handler sees no
    // difference between the menus. The modules have no sub-menu: their item is itself the command
    // 12745.
    return {QStringLiteral("С&правочники"),
            Items{{QStringLiteral("&Кабели"),
                   Items{{QStringLiteral("&Категории ..."), 12746},
                         {QStringLiteral("&Марки ..."), 12747},
                         {typesText, 40014}}},
                  {QStringLiteral("&Трубы"),
                   Items{{QStringLiteral("&Категории ..."), 12749}, {QStringLiteral("&Марки ..."), 12750}}},
                  {QStringLiteral("&Модули..."), 12745}}};
}

fw::MenuItem helpPopup()
{
    return {QStringLiteral("&Справка"), Items{{QStringLiteral("&О программе..."), 57664}}};
}

// The bar without the popups that need an open project: current project, current input, view and
// window.
Items mainMenu()
{
    return {systemPopup(11740), viewPopup(QStringLiteral("П&анель состояния")),
            referenceBooksPopup(QStringLiteral("&Типы ...")), helpPopup()};
}

/// The project menu, with `viewMenu` (when it has a text) as the fourth top-level popup.
Items projectMenu(const fw::MenuItem& viewMenu, const QString& typesText)
{
    // The first three popups are fixed, so that a view's popup pushed next lands in fourth place.
    // Commands 13022 to 13024 stand in both the project and the input popup, so the id alone does
    // not tell which of the two was used. Automatic design does have separate ids: 24271 and 24272
    // for the project, 24269 and 24270 for the input.
    Items menu{
        systemPopup(152),
        {QStringLiteral("&Текущий проект"),
         Items{
             {QStringLiteral("&Закрыть"), 57602},
             {QStringLiteral("Со&хранить\tCtrl+S"), 57603},
             {QStringLiteral("&Сохранить как..."), 57604},
             {},
             {QStringLiteral("&Новый ввод"), 12743},
             {QStringLiteral("Автопроектирование"),
              Items{{QStringLiteral("Выполнить автопроектирование..."), 24271},
                    {QStringLiteral("Очистить результаты проектирования"), 24272}}},
             {},
             {QStringLiteral("&Вырезать объект ..."), 57635},
             {QStringLiteral("&Копировать объект ..."), 57634},
             {QStringLiteral("В&ставить объект ..."), 57637},
             {QStringLiteral("&Удалить объект ..."), 13111},
             {},
             {QStringLiteral("Использовать Ex"), 13022},
             {QStringLiteral("Использовать EMC"), 13023},
             {QStringLiteral("Огнестойкость"), 13024},
             {},
             {QStringLiteral("&Экспорт ..."), 12728},
         }},
        {QStringLiteral("&Текущий ввод"),
         Items{
             {QStringLiteral("Использовать Ex"), 13022},
             {QStringLiteral("Использовать EMC"), 13023},
             {QStringLiteral("Огнестойкость"), 13024},
             {},
             {QStringLiteral("Выполнить автопроектирование..."), 24269},
             {QStringLiteral("Очистить"), 24270},
         }},
    };
    // An item without a text means that there is no view popup, and adding it would leave a blank
    // entry in the bar. The bar has seven popups without it and eight with it.
    if (!viewMenu.text.isEmpty())
        menu.push_back(viewMenu);
    menu.push_back(viewPopup(QStringLiteral("Панель &состояния")));
    menu.push_back(referenceBooksPopup(typesText));
    menu.push_back({QStringLiteral("&Окно"),
                    Items{{QStringLiteral("&Новое окно"), 57648},
                          {QStringLiteral("&Каскадное расположение"), 57650},
                          {QStringLiteral("&Расположение без перекрытия"), 57651},
                          {QStringLiteral("&Упорядочить значки"), 57649}}});
    menu.push_back(helpPopup());
    return menu;
}

/// An automatic-placement sub-menu, with the commands of the packing plan's own placement
/// menu.
fw::MenuItem placementPopup(const QString& text, int first)
{
    // The commands take four ids in a row from `first`, but are not shown in id order: with 10767
    // the items read 10769, 10770, 10767, 10768. The second call starts at 10771, right after the
    // first one's last id, so a fifth command here would collide with it.
    return {text,
            Items{{QStringLiteral("&Простое размещение"),
                   Items{{QStringLiteral("&Запасные модули с сортировкой по размерам"), first + 2},
                         {QStringLiteral("&Цельные модули с сортировкой по размерам"), first + 3},
                         {QStringLiteral("&Запасные модули с сортировкой по типам"), first},
                         {QStringLiteral("&Цельные модули с сортировкой по типам"), first + 1}}}}};
}

fw::MenuItem packingPlanPopup()
{
    // Zooming has the same texts here as in the specification popup but other ids, 10701 and 10702
    // against 12712 and 12713, so each view's commands stay distinct.
    return {QStringLiteral("План размещения"),
            Items{
                {QStringLiteral("&Увеличить"), 10701},
                {QStringLiteral("У&меньшить"), 10702},
                {},
                {QStringLiteral("&Режим перетаскивания"), 10703},
                {QStringLiteral("У&становить модули"),
                 Items{{QStringLiteral("Одиночный модуль"), 10705}, {QStringLiteral("Ряд модулей"), 10705}}},
                {QStringLiteral("Ус&тановить запасные модули"),
                 Items{{QStringLiteral("Одиночный компенсационный модуль"), 10706},
                       {QStringLiteral("Ряд компенсационных модулей"), 10707}}},
                {QStringLiteral("Уст&ановить цельные модули"),
                 Items{{QStringLiteral("Одиночный компенсационный модуль"), 10708},
                       {QStringLiteral("Ряд компенсационных модулей"), 10709}}},
                {QStringLiteral("Установить заглушки"), 10713},
                {},
                placementPopup(QStringLiteral("&Последовательное авт. размещение по секциям"), 10767),
                placementPopup(QStringLiteral("П&араллельное авт. размещение по секциям"), 10771),
                {},
                {QStringLiteral("&Очистить"), 10712},
                {},
                {QStringLiteral("&Печать..."), 10714},
            }};
}

fw::MenuItem specificationPopup()
{
    // The Excel export is a sub-menu, with one command that saves (15133) and one that also opens
    // the result (15134); the parent item has no command of its own.
    return {QStringLiteral("Сп&ецификация"),
            Items{
                {QStringLiteral("&Увеличить"), 12712},
                {QStringLiteral("У&меньшить"), 12713},
                {QStringLiteral("М&асштабирование пропорционально размерам окна"), 12714},
                {},
                {QStringLiteral("П&редыдущая страница"), 12715},
                {QStringLiteral("&Следующая страница"), 12716},
                {},
                {QStringLiteral("&Печать..."), 12717},
                {QStringLiteral("&Экспорт в MS Excel..."),
                 Items{{QStringLiteral("&Сохранить"), 15133}, {QStringLiteral("&Сохранить и открыть"), 15134}}},
            }};
}

fw::MenuItem drawingPopup()
{
    // Saving is a sub-menu here, with an ordinary variant (12726) and one at 1:1 scale (12727),
    // while drawingsPopup has a single save command.
    return {QStringLiteral("&Чертеж"),
            Items{
                {QStringLiteral("Пе&ретаскивание"), 12720},
                {QStringLiteral("&Масштабирование"), 12721},
                {QStringLiteral("М&асштабирование пропорционально размерам окна"), 12722},
                {},
                {QStringLiteral("&Печать..."), 12723},
                {QStringLiteral("&Сохранение"),
                 Items{{QStringLiteral("&Обычное..."), 12726}, {QStringLiteral("&В масштабе 1:1..."), 12727}}},
            }};
}

fw::MenuItem drawingsPopup()
{
    // The ids do not follow the order of the items: the previous page is 40038 and the next 40037,
    // the reverse of the specification's 12715 and 12716. Copying items between these popups
    // therefore means checking every id.
    return {QStringLiteral("&Чертежи"),
            Items{
                {QStringLiteral("Пе&ретаскивание"), 40032},
                {QStringLiteral("&Масштабирование"), 40033},
                {QStringLiteral("М&асштабирование пропорционально размерам окна"), 40034},
                {},
                {QStringLiteral("П&редыдущая страница"), 40038},
                {QStringLiteral("&Следующая страница"), 40037},
                {},
                {QStringLiteral("&Печать..."), 40035},
                {QStringLiteral("&Сохранение"), 40039},
            }};
}

} // namespace

std::vector<fw::MenuItem> table(int id)
{
    // Shared by the project menus except the packing plan's, which passes a text of its own.
    const QString types = QStringLiteral("&Типы ...");
    switch (id) {
    case MainMenu:
        return mainMenu();
    // The empty item has no text, so projectMenu leaves the fourth popup out.
    case ProjectMenu:
        return projectMenu({}, types);
    case PackingPlanMenu:
        return projectMenu(packingPlanPopup(), QStringLiteral("&Тип ..."));
    case SpecificationMenu:
        return projectMenu(specificationPopup(), types);
    case DrawingMenu:
        return projectMenu(drawingPopup(), types);
    case DrawingsMenu:
        return projectMenu(drawingsPopup(), types);
    // Any int may come in, not just an Id, so an unknown one yields an empty table rather than an
    // error.
    default:
        return {};
    }
}

} // namespace ProjectMenus
