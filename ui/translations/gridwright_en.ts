<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Gridwright</name>
    <message>
        <source>   ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>   About</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝ ﾀｲﾄﾙ</source>
        <translation>Application title</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>&#x3000;AutoCAD設定</source>
        <translation> AutoCAD settings</translation>
    </message>
    <message>
        <source>Ｏ&#x3000;Ｋ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>AutoCADデフォルトインストール</source>
        <translation>AutoCAD default installation</translation>
    </message>
    <message>
        <source>設定を変更した場合は起動し直してください。</source>
        <translation>Changes apply after a restart.</translation>
    </message>
    <message>
        <source>[ AutoCAD起動ファイルの場所 ]</source>
        <translation>[ AutoCAD executable ]</translation>
    </message>
    <message>
        <source>例：C:\Program Files\AutoCAD LT 2002\aclt.exe</source>
        <translation>e.g. C:\Program Files\AutoCAD LT 2002\aclt.exe</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>AutoCAD起動ファイルの場所</source>
        <translation>AutoCAD executable</translation>
    </message>
    <message>
        <source>AutoCAD (acad.exe acadlt.exe aclt.exe *.exe);;すべてのファイル (*)</source>
        <translation>AutoCAD (acad.exe acadlt.exe aclt.exe *.exe);;All files (*)</translation>
    </message>
    <message>
        <source>AutoCAD起動ファイル が存在しません！</source>
        <translation>The AutoCAD executable does not exist!</translation>
    </message>
    <message>
        <source>ファイルを選択して下さい。</source>
        <translation>Please choose a file.</translation>
    </message>
    <message>
        <source>SHEET を選択して下さい。</source>
        <translation>Please choose a SHEET.</translation>
    </message>
    <message>
        <source>Excelファイルが保護されています。&#x3000;&#x3000;<byte value="xd"/>
<byte value="xd"/>
保護を解除してから実行して下さい。&#x3000;&#x3000;</source>
        <translation>The Excel file is protected.<byte value="xd"/>
<byte value="xd"/>
Remove the protection and try again.</translation>
    </message>
    <message>
        <source>実行エラー</source>
        <translation>Run error</translation>
    </message>
    <message>
        <source>変換できませんでした。</source>
        <translation>The conversion failed.</translation>
    </message>
    <message>
        <source>設定値が入力されていない項目があります。&#x3000;&#x3000;<byte value="xd"/>
<byte value="xd"/>
入力し直して下さい。&#x3000;&#x3000;</source>
        <translation>Some values are missing.<byte value="xd"/>
<byte value="xd"/>
Please enter them again.</translation>
    </message>
    <message>
        <source>設定値に誤りがあります。&#x3000;&#x3000;<byte value="xd"/>
<byte value="xd"/>
入力し直して下さい。&#x3000;&#x3000;</source>
        <translation>Some values are wrong.<byte value="xd"/>
<byte value="xd"/>
Please enter them again.</translation>
    </message>
    <message>
        <source>&#x3000;微調整</source>
        <translation> Fine adjustments</translation>
    </message>
    <message>
        <source>設定初期化</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>ＡａＢｂＣ</source>
        <translation>AaBbC</translation>
    </message>
    <message>
        <source>上詰め余白</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>下詰め余白</source>
        <translation>Bottom margin</translation>
    </message>
    <message>
        <source>左詰め余白</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>両端揃え左右余白</source>
        <translation>Justified margins</translation>
    </message>
    <message>
        <source>右詰め余白</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>行 高さ</source>
        <translation>Row height</translation>
    </message>
    <message>
        <source>AutoCAD = Excel</source>
        <translation>AutoCAD = Excel</translation>
    </message>
    <message>
        <source>列 高さ</source>
        <translation>Column width</translation>
    </message>
    <message>
        <source>AutoCAD = Excel ×</source>
        <translation>AutoCAD = Excel ×</translation>
    </message>
    <message>
        <source>文字 高さ</source>
        <translation>Text height</translation>
    </message>
    <message>
        <source>= Excelフォントサイズ ×</source>
        <translation>= Excel font size ×</translation>
    </message>
    <message>
        <source>上付き・下付き文字サイズ</source>
        <translation>Superscript/subscript size</translation>
    </message>
    <message>
        <source>= 文字高さ ×</source>
        <translation>= text height ×</translation>
    </message>
    <message>
        <source>マルチＴＥＸＴ</source>
        <translation>MTEXT</translation>
    </message>
    <message>
        <source>［行間係数］</source>
        <translation>[Line spacing]</translation>
    </message>
    <message>
        <source>文字の下線を有効にする</source>
        <translation>Write underlines</translation>
    </message>
    <message>
        <source>カラー文字変換を有効にする</source>
        <translation>Write text colours</translation>
    </message>
    <message>
        <source>縦文字</source>
        <translation>Vertical text</translation>
    </message>
    <message>
        <source>半角を全角に変換する</source>
        <translation>Make half-width characters full-width</translation>
    </message>
    <message>
        <source>ＡｕｔｏＣＡＤでは半角の縦文字は横向きに表示されてしまいます。</source>
        <translation>AutoCAD shows half-width characters of vertical text turned sideways.</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;R)</source>
        <translation>&amp;Recent workbooks</translation>
    </message>
    <message>
        <source>出力(&amp;E)…</source>
        <translation>&amp;Outputs…</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>プレビュー(&amp;P)</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>微調整(&amp;A)…</source>
        <translation>Fine &amp;adjustments…</translation>
    </message>
    <message>
        <source>環境設定(&amp;C)…</source>
        <translation>Auto&amp;CAD settings…</translation>
    </message>
    <message>
        <source>シートの見た目どおりに描く</source>
        <translation>Draw as the sheet looks</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)…</source>
        <translation>&amp;About…</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>  Ｇｒｉｄｗｒｉｇｈｔ</source>
        <translation>  Gridwright</translation>
    </message>
    <message>
        <source>Excelファイル Drag ＆ Drop</source>
        <translation>Drag &amp; drop an Excel file</translation>
    </message>
    <message>
        <source>SHEET</source>
        <translation>SHEET</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>END</source>
        <translation>END</translation>
    </message>
    <message>
        <source>微調整</source>
        <translation>Adjust</translation>
    </message>
    <message>
        <source>ＡｕｔｏＣＡＤ文字タイプ</source>
        <translation>AutoCAD text type</translation>
    </message>
    <message>
        <source>ダイナミックＴＥＸＴ＋マルチＴＥＸＴ</source>
        <translation>Dynamic TEXT + MTEXT</translation>
    </message>
    <message>
        <source>マルチＴＥＸＴのみ（推奨）</source>
        <translation>MTEXT only (recommended)</translation>
    </message>
    <message>
        <source>描画 画層名</source>
        <translation>Layer names</translation>
    </message>
    <message>
        <source>【文字】</source>
        <translation>[Text]</translation>
    </message>
    <message>
        <source>【罫線】</source>
        <translation>[Lines]</translation>
    </message>
    <message>
        <source>文字スタイル</source>
        <translation>Text styles</translation>
    </message>
    <message>
        <source>【横文字】</source>
        <translation>[Horiz.]</translation>
    </message>
    <message>
        <source>【縦文字】</source>
        <translation>[Vert.]</translation>
    </message>
    <message>
        <source>フォント名</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>環境設定</source>
        <translation>AutoCAD</translation>
    </message>
    <message>
        <source>変換</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>登録されている AutoCAD は見つかりませんでしたが、次の AutoCAD があります。
使う AutoCAD を選んで下さい (環境設定の起動ファイルとして保存されます)。</source>
        <translation>None of the known AutoCAD installations was found, but these are installed.
Choose the AutoCAD to use (it is kept as the AutoCAD executable).</translation>
    </message>
    <message>
        <source>%1 で書き出しました: %2</source>
        <translation>Written in %1: %2</translation>
    </message>
    <message>
        <source>AutoCAD を起動できませんでした。</source>
        <translation>AutoCAD could not be started.</translation>
    </message>
    <message>
        <source>スクリプトは最後まで書き出されています:</source>
        <translation>The script is complete:</translation>
    </message>
    <message>
        <source>同じ図面の DXF ファイルを、DXF を開く既定のプログラムで開きますか？</source>
        <translation>Open the DXF file of the same drawing with the default program for DXF files?</translation>
    </message>
    <message>
        <source>DXF ファイルを開くプログラムが見つかりません。</source>
        <translation>No program to open DXF files was found.</translation>
    </message>
    <message>
        <source>出力</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>DXF ファイル (どの CAD でも開ける図面)</source>
        <translation>DXF file (a drawing any CAD program opens)</translation>
    </message>
    <message>
        <source>PNG 画像</source>
        <translation>PNG picture</translation>
    </message>
    <message>
        <source>SVG 画像</source>
        <translation>SVG picture</translation>
    </message>
    <message>
        <source>参照…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>出力先のフォルダ</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>出力先:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>出力先のフォルダがありません。</source>
        <translation>The output folder does not exist.</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Excel ブック (*.xlsx *.xlsm *.xls)</source>
        <translation>Excel workbooks (*.xlsx *.xlsm *.xls)</translation>
    </message>
    <message>
        <source>Excel テンプレート (*.xltx *.xltm)</source>
        <translation>Excel templates (*.xltx *.xltm)</translation>
    </message>
    <message>
        <source>この種類のファイルは変換できません。<byte value="xd"/>
<byte value="xd"/>
Excel ブック (.xlsx .xlsm .xls) かテンプレート (.xltx .xltm) を選んで下さい。</source>
        <translation>Files of this type cannot be converted.<byte value="xd"/>
<byte value="xd"/>
Choose an Excel workbook (.xlsx .xlsm .xls) or template (.xltx .xltm).</translation>
    </message>
    <message>
        <source>AutoCADのﾊﾞｰｼﾞｮﾝを特定できません。<byte value="xd"/>
環境設定画面で設定して下さい。</source>
        <translation>The AutoCAD version cannot be found.<byte value="xd"/>
Please set it in the AutoCAD settings.</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>  変換したいEXCELファイルを選択</source>
        <translation>  Choose the Excel file to convert</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>「%1」はパスワードで保護されています。
パスワードを入力してください。</source>
        <translation>“%1” is protected by a password.
Please enter the password.</translation>
    </message>
    <message>
        <source>パスワードが違います。
</source>
        <translation>The password is wrong.
</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
