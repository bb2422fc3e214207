#include "server/web/html.h"

namespace web {

QString esc(const QString& text) {
    QString out = text.toHtmlEscaped();
    out.replace(u'\'', QStringLiteral("&#39;"));
    return out;
}

QString htmlPage(const QString& title, const QString& body) {
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>%1</title><style>"
               "body{font-family:Tahoma,'DejaVu Sans',sans-serif;background:#eef2f6;margin:0;"
               "color:#1d2733}"
               "main{max-width:620px;margin:24px auto;background:#fff;padding:20px 28px;"
               "border-radius:6px;box-shadow:0 1px 4px rgba(0,0,0,.15)}"
               "h1{font-size:21px;color:#17406d;margin-top:4px}"
               "label{display:block;font-weight:bold;margin:12px 0 4px}"
               "input,select,button{font-family:inherit}"
               "input,select{width:100%;box-sizing:border-box;padding:7px;font-size:15px;"
               "border:1px solid #9aa8b6;border-radius:4px}"
               "button{margin-top:18px;padding:9px 22px;font-size:15px;background:#17406d;"
               "color:#fff;border:0;border-radius:4px;cursor:pointer}"
               "button:focus,input:focus,select:focus{outline:3px solid #f0a500}"
               ".hata{background:#fde8e8;border:1px solid #c0392b;color:#8e1c12;"
               "padding:8px 14px;border-radius:4px}"
               ".test{background:#fff4d6;border:1px solid #d9a400;padding:8px 14px;"
               "border-radius:4px;font-weight:bold}"
               ".tamam{background:#e4f6e8;border:1px solid #2e8b47;padding:8px 14px;"
               "border-radius:4px}"
               "table{border-collapse:collapse}td,th{padding:4px 12px 4px 0;text-align:left}"
               ".row{display:flex;gap:14px}.row>div{flex:1}"
               "</style></head><body><main>%2</main></body></html>\n")
        .arg(esc(title), body);
}

QString errorList(const QStringList& messages) {
    if (messages.isEmpty())
        return {};
    QString items;
    for (const QString& m : messages)
        items += QStringLiteral("<li>") + esc(m) + QStringLiteral("</li>");
    return QStringLiteral("<div class=\"hata\" id=\"hatalar\" role=\"alert\"><ul>%1</ul></div>")
        .arg(items);
}

QString inputField(const InputField& f) {
    return QStringLiteral(
               "<label for=\"%1\">%2</label><input id=\"%1\" name=\"%1\" "
               "value=\"%3\" %4>")
        .arg(esc(f.name), esc(f.label), esc(f.value), f.extra);
}

QString testModeNotice() {
    return QStringLiteral(
        "<p class=\"test\" id=\"testmodu\" role=\"note\">Test modu: gerçek ödeme "
        "alınmaz</p>");
}

}  // namespace web
