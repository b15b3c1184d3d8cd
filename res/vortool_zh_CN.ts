<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDataExchange</name>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>请输入一个介于 %1 和 %2 之间的整数。</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>请输入不超过 %1 个字符。</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>请输入一个整数。</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>请输入一个正整数。</translation>
    </message>
</context>
<context>
    <name>CDirectoryDlg</name>
    <message>
        <source>Select a Directory</source>
        <translation>选择目录</translation>
    </message>
</context>
<context>
    <name>CToolDlg</name>
    <message>
        <source>Update Program</source>
        <translation>更新程序</translation>
    </message>
    <message>
        <source>Update PFlash</source>
        <translation>更新 PFlash</translation>
    </message>
    <message>
        <source>Phone Settings</source>
        <translation>话机设置</translation>
    </message>
    <message>
        <source>Update Ring</source>
        <translation>更新铃声</translation>
    </message>
    <message>
        <source>Update Alternate</source>
        <translation>更新备用设置</translation>
    </message>
    <message>
        <source>Update DigitMap</source>
        <translation>更新拨号规则</translation>
    </message>
    <message>
        <source>List Phones</source>
        <translation>列出话机</translation>
    </message>
    <message>
        <source> Debug IP Only</source>
        <translation> 只调试此 IP</translation>
    </message>
    <message>
        <source>Start Debug</source>
        <translation>开始调试</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退  出</translation>
    </message>
    <message>
        <source>PFlash Page</source>
        <translation>PFlash 页</translation>
    </message>
    <message>
        <source>Page 0</source>
        <translation>第 0 页</translation>
    </message>
    <message>
        <source>Page 1</source>
        <translation>第 1 页</translation>
    </message>
    <message>
        <source>Page 2</source>
        <translation>第 2 页</translation>
    </message>
    <message>
        <source>Page 3</source>
        <translation>第 3 页</translation>
    </message>
    <message>
        <source>Page 4</source>
        <translation>第 4 页</translation>
    </message>
    <message>
        <source>Page 5</source>
        <translation>第 5 页</translation>
    </message>
    <message>
        <source>Page 6</source>
        <translation>第 6 页</translation>
    </message>
    <message>
        <source>Page 7</source>
        <translation>第 7 页</translation>
    </message>
    <message>
        <source>Page 8</source>
        <translation>第 8 页</translation>
    </message>
    <message>
        <source>Page 9</source>
        <translation>第 9 页</translation>
    </message>
    <message>
        <source>Page 10</source>
        <translation>第 10 页</translation>
    </message>
    <message>
        <source>Page 11</source>
        <translation>第 11 页</translation>
    </message>
    <message>
        <source>Page 12</source>
        <translation>第 12 页</translation>
    </message>
    <message>
        <source>Page 13</source>
        <translation>第 13 页</translation>
    </message>
    <message>
        <source>Page 14</source>
        <translation>第 14 页</translation>
    </message>
    <message>
        <source>Page 15</source>
        <translation>第 15 页</translation>
    </message>
    <message>
        <source>PFlash Type</source>
        <translation>PFlash 类型</translation>
    </message>
    <message>
        <source>AM29LV008B</source>
        <translation>AM29LV008B</translation>
    </message>
    <message>
        <source>AM29LV002T</source>
        <translation>AM29LV002T</translation>
    </message>
    <message>
        <source>AM29F040</source>
        <translation>AM29F040</translation>
    </message>
    <message>
        <source>AM29LV004T</source>
        <translation>AM29LV004T</translation>
    </message>
    <message>
        <source>AM29LV008T</source>
        <translation>AM29LV008T</translation>
    </message>
    <message>
        <source>MT28F016S5</source>
        <translation>MT28F016S5</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>载入设置</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>保存设置</translation>
    </message>
    <message>
        <source>Load Sdram</source>
        <translation>载入 SDRAM</translation>
    </message>
    <message>
        <source>Save Sdram</source>
        <translation>保存 SDRAM</translation>
    </message>
    <message>
        <source>Save Sdram Length: </source>
        <translation>保存 SDRAM 长度: </translation>
    </message>
    <message>
        <source>Convert File</source>
        <translation>文件转换</translation>
    </message>
    <message>
        <source>Generate HTTP file</source>
        <translation>生成 HTTP 文件</translation>
    </message>
    <message>
        <source>IP Address in Chip:</source>
        <translation>芯片 IP 地址:</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>Realtime decode and play</source>
        <translation>实时解码并播放</translation>
    </message>
    <message>
        <source>Realtime encode and send out</source>
        <translation>实时编码并发送</translation>
    </message>
    <message>
        <source>Save incoming data to file</source>
        <translation>接收数据存入文件</translation>
    </message>
    <message>
        <source>Don&apos;t use windows acm driver</source>
        <translation>不使用 Windows ACM 驱动</translation>
    </message>
    <message>
        <source>Use VAD for g.729 and g.723.1</source>
        <translation>g.729 和 g.723.1 使用 VAD</translation>
    </message>
    <message>
        <source>Use high rate for g.723.1</source>
        <translation>g.723.1 使用高速率</translation>
    </message>
    <message>
        <source>Start Udp Audio</source>
        <translation>开始 UDP 音频</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>通信方式</translation>
    </message>
    <message>
        <source>RS232 Port</source>
        <translation>RS232 串口</translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>Test Button</source>
        <translation>测试按钮</translation>
    </message>
    <message>
        <source>COM&amp;1</source>
        <translation>COM&amp;1</translation>
    </message>
    <message>
        <source>COM&amp;2</source>
        <translation>COM&amp;2</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>偏移:</translation>
    </message>
    <message>
        <source>Packet Num:</source>
        <translation>包数:</translation>
    </message>
    <message>
        <source>Start Recv Packet</source>
        <translation>开始接收数据包</translation>
    </message>
    <message>
        <source>Load Phonebook</source>
        <translation>载入电话薄</translation>
    </message>
    <message>
        <source>Save Phonebook</source>
        <translation>保存电话薄</translation>
    </message>
    <message>
        <source>ZI350V Software Toolbox 1.67</source>
        <translation>ZI350V 软件工具箱 1.67</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取  消</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>Phone Book</source>
        <translation>电话薄</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Start Debug</source>
        <translation>开始调试</translation>
    </message>
    <message>
        <source>Stop Debug</source>
        <translation>停止调试</translation>
    </message>
    <message>
        <source>Start Udp Audio</source>
        <translation>开始 UDP 音频</translation>
    </message>
    <message>
        <source>Stop Udp Audio</source>
        <translation>停止 UDP 音频</translation>
    </message>
    <message>
        <source>Start Simulation ...</source>
        <translation>开始模拟 ...</translation>
    </message>
    <message>
        <source>Stop Simulation ...</source>
        <translation>停止模拟 ...</translation>
    </message>
    <message>
        <source>Start Recv Packet</source>
        <translation>开始接收数据包</translation>
    </message>
    <message>
        <source>Stop Recv Packet</source>
        <translation>停止接收数据包</translation>
    </message>
</context>
</TS>
